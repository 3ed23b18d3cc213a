/*
 * Holds the guest's connection and turns what arrives on it into events. Connect replaces the
 * service and the session, then asks to join; incoming text passes through ParseMsg before
 * subscribers hear of it. Without a connection both pointers are null, which is what makes Send
 * and Update do nothing.
 */
#include "game/net/room_client.h"

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "game/net/service.h"
#include "game/net/session.h"

namespace Varn::Net::Room {

void ClientMsgHandler::MsgHandler(const Shared<Session>&, const std::string& text) const {
    Log::Error("服务器发来的消息：" + LogExcerpt(text));
    const auto message = Utility::ParseMsg(text);
    if (!message) return;
    const MsgCode msgCode = Utility::MsgCodeOf(*message);
    MsgHandlerAct->Raise(msgCode, *message);
    // ParseMsg lets a call through only with a valid "rpc_code", so reading it here cannot throw.
    if (msgCode == MsgCode::Rpc) RpcHandlerAct->Raise(Utility::RpcCodeOf(*message), *message);
}

void ClientMsgHandler::ErrorHandler(const Shared<Session>& session, int code) const {
    ErrorHandlerAct->Raise(session, code);
}

void ClientMsgHandler::Dispose() {
    MsgHandlerAct->Clear();
    RpcHandlerAct->Clear();
}

void RoomClient::Connect(IpAddress address) {
    DeConnect();
    iP = address;
    service = MakeShared<Service>(ServiceConst::PacketSizeLength);
    session = Session::Open(service->ConnectChannel({iP, Lan::RoomPort()}), {this, &RoomClient::OnMessage},
                            {this, &RoomClient::OnError});
    TryJoinRoom();
}

void RoomClient::TryJoinRoom() {
    Send(Utility::CreateBaseMsg(MsgCode::RequireJoinRoom));
}

void RoomClient::Send(std::string_view text) {
    if (session) session->Send(text);
}

void RoomClient::DeConnect() {
    if (service) service->Dispose();
    service.reset();
    session.reset();
}

void RoomClient::Update() {
    if (service) service->Update();
}

void RoomClient::OnMessage(const Shared<Session>& sender, const std::string& text) {
    msgHandler.MsgHandler(sender, text);
}

void RoomClient::OnError(const Shared<Session>& broken, int code) {
    // Closing comes first because a subscriber may call Connect from the event, and closing
    // afterwards would drop the new connection.
    DeConnect();
    msgHandler.ErrorHandler(broken, code);
}

} // namespace Varn::Net::Room
