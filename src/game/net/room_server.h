#pragma once

#include "game/net/room_messages.h"

namespace Varn::Net {
class Channel;
class InnerNetBroadCast;
class Service;
class Session;
} // namespace Varn::Net

namespace Varn::Net::Room {

/// Answers the messages that reach the manager's room: admits or refuses who asks, and relays calls.
class ServerMsgHandler {
public:
    void MsgHandler(const Shared<Session>& session, MsgCode msgCode, const Json& json) const;
};

/// The host of a room. It keeps every call, so that a guest who comes late can catch up.
class RoomServer : public std::enable_shared_from_this<RoomServer> {
public:
    /// In bytes of text.
    static constexpr std::size_t MaxRpcListSize = 4 * 1024 * 1024;

    /// The host is one of the players. Does nothing while a room exists. A failure is logged and leaves none.
    void CreateRoom(int maxPlayerCount);
    bool HasRoom() const { return service != nullptr; }
    /// Starts the sends that are due.
    void Update();
    /// Ends the room with all its connections, as the end of the run must.
    void Dispose();

    /// Every open connection, admitted or not, in the order accepted. All of them count toward the capacity.
    const List<Shared<Session>>& AllSessions() const { return allSessions; }
    /// The calls so far, as they were received.
    const List<std::string>& RpcList() const { return rpcList; }
    int RoomMaxPlayerCount() const { return roomMaxPlayerCount; }

    /// From now on the session may make calls and hears everyone's.
    void Admit(const Shared<Session>& session);
    bool IsAdmitted(const Shared<Session>& session) const { return admitted.Contains(session); }

private:
    void AcceptChannel(const Shared<Channel>& channel);
    void OnMessage(const Shared<Session>& session, const std::string& text);
    void OnError(const Shared<Session>& session, int code);
    /// Logs why not, when the call is neither to be kept nor relayed.
    bool TryStoreCall(const Shared<Session>& sender, const std::string& text, const Json& call);

    Shared<Net::InnerNetBroadCast> InnerNetBroadCast;
    Shared<Service> service;
    List<Shared<Session>> allSessions;
    List<Shared<Session>> admitted;
    List<std::string> rpcList;
    std::size_t rpcListSize = 0;
    ServerMsgHandler msgHandler;
    int roomMaxPlayerCount = 0;
};

} // namespace Varn::Net::Room
