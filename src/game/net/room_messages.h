#pragma once

#include <optional>

#include "engine/base/json_fwd.h"
#include "game/prelude.h"

namespace Varn::Net::Room {

/// A peer may send other numbers too, in both.
enum class MsgCode : int { RequireJoinRoom = 1, JoinRoomSeccess = 2, JoinRoomFailed = 3, Rpc = 4 };
enum class RpcCode : int { JoinRoom = 0 };

namespace Utility {

/// The message itself is the first level.
constexpr int MaxMsgDepth = 64;
constexpr int MaxMsgMembers = 1024;

/// The text of a message that holds nothing but its code.
std::string CreateBaseMsg(MsgCode msgCode);

/// Reads a peer's text. It must be a JSON object within the limits above, with a 32-bit "msg_code" and, for
/// a call, a 32-bit "rpc_code". Anything else is logged and gives nothing.
std::optional<Json> ParseMsg(std::string_view text);

/// For messages that ParseMsg has let through.
MsgCode MsgCodeOf(const Json& message);
RpcCode RpcCodeOf(const Json& call);

} // namespace Utility

} // namespace Varn::Net::Room
