// Feeds arbitrary bytes, in arbitrary pieces, to a room's host, to its client and to the beacon reader.
// Besides the sanitizers' finds it stops at a fault, and when a stranger can harm a well-behaved guest.
//
// An input is a byte of flags, a byte that seeds the cutting, and then what the stranger says.

#include <fmt/core.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/runtime.h"
#include "game/net/circular_buffer.h"
#include "game/net/game_server_manager.h"
#include "game/net/inner_net_broadcast.h"
#include "net/scripted_network.h"

using namespace Varn::Net;
using namespace Varn::Net::Room;

namespace {

enum Flag : std::uint8_t {
    /// Each line gets a correct prefix, so that changes reach the messages instead of breaking the frames.
    FrameLines = 1,
    /// A frame of filler comes first, so that even a short input crosses from one chunk into the next.
    NearChunkEnd = 2,
    PartialSends = 4,
};

/// Room for a quoted text and the words around it.
constexpr std::size_t LongestLogLine = ServiceConst::MaxLoggedText + 100;

bool IsControl(char byte) {
    return static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F;
}

void Require(bool holds, std::string_view promise) {
    if (holds) return;
    fmt::print(stderr, "broken: {}\n", promise);
    std::abort();
}

RunSettings FuzzSettings() {
    RunSettings settings;
    settings.logSink = [](LogLevel level, std::string_view line) {
        Require(level != LogLevel::Fault, line);
        Require(line.size() <= LongestLogLine, "log lines are short");
        Require(std::ranges::none_of(line, IsControl), "a stranger's text is one line of the log");
    };
    return settings;
}

/// One run of the engine with a room, and a client that has called a scripted host.
class Rig {
public:
    Rig() {
        ClientMsgHandler::MsgHandlerAct->Add([](MsgCode code, const Json& message) {
            Require(message.at("msg_code") == static_cast<int>(code), "a subscriber gets the message's code");
        });
        ClientMsgHandler::RpcHandlerAct->Add([](RpcCode code, const Json& call) {
            Require(call.at("rpc_code") == static_cast<int>(code), "a subscriber gets the call's code");
        });
        manager.roomServer->CreateRoom(5);
        manager.client->Connect(IpAddress::Loopback());
    }

    void Play(std::string_view stream, std::uint8_t flags, std::uint8_t seed) {
        const auto witness = Dial();
        witness->Write(Framed(Room::Utility::CreateBaseMsg(MsgCode::RequireJoinRoom)));
        const auto stranger = Dial();
        const auto host = network->lastCalled;
        if (flags & PartialSends) witness->sendLimit = stranger->sendLimit = seed + 1;

        std::minstd_rand cuts(seed + 1);
        while (!stream.empty()) {
            const std::size_t longest = cuts() % 2 == 0 ? 8 : stream.size();
            const std::string_view piece = stream.substr(0, 1 + cuts() % longest);
            stranger->Write(piece);
            host->Write(piece);
            stream.remove_prefix(piece.size());
        }
        stranger->Close();
        host->Close();
        while (stranger->isOpen || host->isOpen) Step();
        CheckWitness(*witness);
    }

private:
    void Step() {
        manager.Update();
        runtime.RunFrame(0);
    }

    Shared<ScriptedPeer> Dial() {
        Step();
        auto peer = network->Dial();
        Step();
        return peer;
    }

    void CheckWitness(ScriptedPeer& witness) {
        std::size_t heardBefore = 0;
        do {
            heardBefore = witness.received.size();
            Step();
        } while (witness.received.size() > heardBefore);

        const RoomServer& room = *manager.roomServer;
        Require(witness.isOpen && room.AllSessions().Count() == 1, "only the stranger has left");

        // The library's own parser is the judge of what a call says.
        List<std::string> expected{Room::Utility::CreateBaseMsg(MsgCode::JoinRoomSeccess)};
        for (const std::string& call : room.RpcList()) expected.push_back(Json::parse(call).dump());
        Require(TakeFrames(witness.received) == expected, "a guest hears exactly the calls that were kept");
    }

    Runtime runtime{FuzzSettings()};
    Shared<ScriptedNetwork> network = ScriptedNetwork::Install();
    GameServerManager& manager = GameServerManager::It();
};

std::string StreamOf(std::string_view said, std::uint8_t flags, std::uint8_t seed) {
    std::string stream;
    if (flags & NearChunkEnd) stream = Framed(std::string(CircularBuffer::ChunkSize - seed, '?'));
    if (!(flags & FrameLines)) return stream.append(said);
    for (const std::string& line : Split(said, "\n")) stream += Framed(line);
    return stream;
}

void CheckBeacon(std::string_view datagram) {
    const auto name = InnerNetBroadCast::ReadBeacon(datagram);
    if (!name) return;
    Require(InnerNetBroadCast::ReadBeacon(InnerNetBroadCast::WriteBeacon(*name)) == name,
            "a name is valid text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t flags = data[0];
    const std::uint8_t seed = data[1];
    const std::string_view said(reinterpret_cast<const char*>(data) + 2, size - 2);
    CheckBeacon(said);
    Rig().Play(StreamOf(said, flags, seed), flags, seed);
    return 0;
}
