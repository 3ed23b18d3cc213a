#pragma once

#include "engine/platform/network.h"
#include "game/net/room_messages.h"

namespace Varn::Net {
class Service;
class Session;
} // namespace Varn::Net

namespace Varn::Net::Room {

/// Tells the rest of the game what the host said. Subscribers stay from one connection to the next.
class ClientMsgHandler {
public:
    /// Every well-formed message, also one with a code that we do not know.
    static inline PerRun<Event<MsgCode, const Json&>> MsgHandlerAct;
    /// Every call, after MsgHandlerAct.
    static inline PerRun<Event<RpcCode, const Json&>> RpcHandlerAct;
    /// A connection that failed or broke. It has been closed by then.
    static inline PerRun<Event<Shared<Session>, int>> ErrorHandlerAct;

    void MsgHandler(const Shared<Session>& session, const std::string& text) const;
    void ErrorHandler(const Shared<Session>& session, int code) const;
    /// Drops the subscribers to messages and to calls.
    static void Dispose();
};

/// A guest's side of a room: one connection to one host at a time.
class RoomClient : public std::enable_shared_from_this<RoomClient> {
public:
    /// Quietly closes an earlier connection, then connects and asks to join. ClientMsgHandler tells how that
    /// went, in a later frame.
    void Connect(IpAddress address);
    void TryJoinRoom();
    /// Does nothing without a connection.
    void Send(std::string_view text);
    /// Closes the connection, if there is one, and reports no error.
    void DeConnect();
    /// Starts the sends that are due.
    void Update();

private:
    void OnMessage(const Shared<Session>& sender, const std::string& text);
    void OnError(const Shared<Session>& broken, int code);

    Shared<Service> service;
    Shared<Session> session;
    ClientMsgHandler msgHandler;
    IpAddress iP;
};

} // namespace Varn::Net::Room
