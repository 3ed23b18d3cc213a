#pragma once

#include "game/prelude.h"

namespace Varn::Net {

class Channel;

/// A channel with a number, whose callbacks say which session they speak of. Either callback may drop the
/// session.
class Session : public std::enable_shared_from_this<Session> {
public:
    using MessageCall = Handler<Shared<Session>, const std::string&>;
    using ErrorCall = Handler<Shared<Session>, int>;

    /// Makes a session that listens to the channel, and starts the channel.
    static Shared<Session> Open(Shared<Channel> channel, MessageCall recvMsgCall, ErrorCall onError);

    void Send(std::string_view text);

    const Shared<Channel> channel;
    /// Rises from 0 through the run, over the host's sessions and the client's alike.
    const int CurrentID;

private:
    Session(Shared<Channel> channel, MessageCall recvMsgCall);

    void OnRead(const std::string& text);

    static inline PerRun<int> ID;
    MessageCall RecvMsgCall;
};

} // namespace Varn::Net
