#pragma once

#include "engine/platform/network.h"
#include "game/prelude.h"

namespace Varn::Net {

namespace ServiceConst {

/// The bytes of a frame's length prefix.
constexpr int PacketSizeLength = 4;
constexpr std::uint16_t TCPPort = 3928;
constexpr std::uint16_t BeaconPort = 6677;

// What a stranger can make us hold. Sizes are in bytes.
constexpr int MaxPacketSize = 1024 * 1024;
constexpr int MaxSendBufferSize = 8 * 1024 * 1024;
constexpr int MaxAcceptedChannels = 32;
constexpr std::size_t MaxLoggedText = 1024;

} // namespace ServiceConst

/// The run's settings with the defaults filled in. A malformed address throws NetworkError.
namespace Lan {

std::uint16_t RoomPort();
std::uint16_t BeaconPort();
IpAddress BeaconAddress();
/// What the room and the search bind.
IpAddress ListenAddress();

} // namespace Lan

/// As much of a peer's text as a log line may quote, cut between two characters. Its line breaks and other
/// control characters are escaped, so that a peer cannot make a line of the log look like several.
std::string LogExcerpt(std::string_view text);

} // namespace Varn::Net
