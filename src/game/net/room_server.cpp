/*
 * Hosts a room: it accepts connections, admits those that ask while there is space, and passes
 * each call to all admitted guests. A connection enters allSessions when it is accepted and
 * admitted only after its join request. Calls are stored before they are relayed, so that a later
 * guest can be sent everything that came before. Dispose ends the room and clears all of this for
 * the next one.
 */
#include "game/net/room_server.h"

#include <nlohmann/json.hpp>

#include "engine/base/application.h"
#include "game/net/channel.h"
#include "game/net/game_server_manager.h"
#include "game/net/inner_net_broadcast.h"
#include "game/net/service.h"
#include "game/net/session.h"

namespace Varn::Net::Room {

namespace {

void AnswerJoin(RoomServer& room, const Shared<Session>& asker) {
    // The asker is already counted here. With a capacity of 5, the fourth connection gets in (4 <
    // 5) and the fifth is refused (5 >= 5), which leaves one place for the host.
    if (room.AllSessions().Count() >= room.RoomMaxPlayerCount()) {
        asker->Send(Utility::CreateBaseMsg(MsgCode::JoinRoomFailed));
        return;
    }
    room.Admit(asker);
    asker->Send(Utility::CreateBaseMsg(MsgCode::JoinRoomSeccess));
    // The stored calls follow the acceptance in the order they came, which brings a late guest up
    // to date.
    for (const std::string& call : room.RpcList()) asker->Send(call);
}

void Relay(const RoomServer& room, const Json& call) {
    const std::string text = call.dump();
    // A copy, since a session that cannot take the call leaves the room at once.
    for (const auto& session : List<Shared<Session>>(room.AllSessions())) {
        // Skips connections that have not joined as well as those that dropped out during this
        // loop. The sender is admitted, so it gets its own call back.
        if (room.IsAdmitted(session)) session->Send(text);
    }
}

} // namespace

void ServerMsgHandler::MsgHandler(const Shared<Session>& session, MsgCode msgCode, const Json& json) const {
    RoomServer& room = *GameServerManager::It().roomServer;
    if (msgCode == MsgCode::RequireJoinRoom) AnswerJoin(room, session);
    if (msgCode == MsgCode::Rpc) Relay(room, json);
}

void RoomServer::CreateRoom(int maxPlayerCount) {
    if (HasRoom()) return;
    roomMaxPlayerCount = maxPlayerCount;
    try {
        // The listener comes first, so that no beacon announces a room that nobody can enter.
        service = Service::Listen(ServiceConst::PacketSizeLength, {Lan::ListenAddress(), Lan::RoomPort()},
                                  {this, &RoomServer::AcceptChannel});
        InnerNetBroadCast = MakeShared<Net::InnerNetBroadCast>();
        InnerNetBroadCast->StartServer(Application::Settings().deviceName);
    } catch (const NetworkError& error) {
        Log::Error(FormatText("cannot create a room: {0}", error.what()));
        // If the beacon fails after the listener has opened, this closes the listener too, so no
        // half-made room remains.
        Dispose();
    }
}

void RoomServer::Update() {
    if (service) service->Update();
}

void RoomServer::Dispose() {
    // The broadcaster goes first: its destructor stops the beacon, so the room is no longer
    // announced while it closes.
    InnerNetBroadCast.reset();
    if (service) service->Dispose();
    service.reset();
    allSessions.clear();
    admitted.clear();
    rpcList.clear();
    rpcListSize = 0;
}

void RoomServer::Admit(const Shared<Session>& session) {
    if (!IsAdmitted(session)) admitted.push_back(session);
}

void RoomServer::AcceptChannel(const Shared<Channel>& channel) {
    allSessions.push_back(
        Session::Open(channel, {this, &RoomServer::OnMessage}, {this, &RoomServer::OnError}));
}

void RoomServer::OnMessage(const Shared<Session>& session, const std::string& text) {
    Log::Error("客户端发来的消息:   " + LogExcerpt(text));
    const auto message = Utility::ParseMsg(text);
    if (!message) return;
    const MsgCode msgCode = Utility::MsgCodeOf(*message);
    // A call that cannot be stored is not relayed either, so present guests never see one that
    // later guests would miss.
    if (msgCode == MsgCode::Rpc && !TryStoreCall(session, text, *message)) return;
    msgHandler.MsgHandler(session, msgCode, *message);
}

void RoomServer::OnError(const Shared<Session>& session, int) {
    session->channel->Dispose();
    // Leaving allSessions frees the place, since AnswerJoin counts that list.
    allSessions.Remove(session);
    admitted.Remove(session);
}

bool RoomServer::TryStoreCall(const Shared<Session>& sender, const std::string& text, const Json& call) {
    const auto drop = [&](std::string_view reason) {
        Log::Error(FormatText("dropped a call of session {0}: {1}", sender->CurrentID, reason));
        return false;
    };
    if (!IsAdmitted(sender)) return drop("it is not in the room");
    // The sum covers the texts kept since the room was created. A call that does not fit is
    // dropped, but a shorter one may still be accepted after it.
    if (rpcListSize + text.size() > MaxRpcListSize) return drop("the room can keep no more calls");
    // Rewriting can make a text longer: 1e9 becomes 1000000000.0.
    if (call.dump().size() > ServiceConst::MaxPacketSize) return drop("it is too long to relay");
    rpcList.push_back(text);
    rpcListSize += text.size();
    return true;
}

} // namespace Varn::Net::Room
