/*
 * Binds a channel to the callbacks of its owner. Open subscribes both before it starts the
 * channel, so that nothing read or failed at the start is missed.
 */
#include "game/net/session.h"

#include "game/net/channel.h"

namespace Varn::Net {

Session::Session(Shared<Channel> channel, MessageCall recvMsgCall)
    : channel(std::move(channel)), CurrentID((*ID)++), RecvMsgCall(std::move(recvMsgCall)) {}

Shared<Session> Session::Open(Shared<Channel> channel, MessageCall recvMsgCall, ErrorCall onError) {
    const Shared<Session> session(new Session(channel, std::move(recvMsgCall)));
    channel->ReadCallback().Add(session.get(), &Session::OnRead);
    // Held weakly, because the session owns the channel and a Shared here would keep both alive.
    channel->ErrorCallback().Add(
        [watched = std::weak_ptr(session), onError](const Shared<Channel>&, int code) {
            if (const auto self = watched.lock()) onError(self, code);
        });
    channel->Start();
    return session;
}

void Session::Send(std::string_view text) {
    channel->Send(text);
}

void Session::OnRead(const std::string& text) {
    RecvMsgCall(shared_from_this(), text);
}

} // namespace Varn::Net
