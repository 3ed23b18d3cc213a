#pragma once

#include "game/net/lan.h"

namespace Varn::Net {

class Channel;

/// Owns the channels that it opened or accepted, and starts their sends once a frame. It lives in a Shared
/// and on the main thread.
class Service : public std::enable_shared_from_this<Service> {
public:
    /// The client form, which accepts nothing.
    explicit Service(int packetSizeLength) : PacketSizeLength(packetSizeLength) {}
    /// The listener form. Throws NetworkError when the port cannot be had.
    static Shared<Service> Listen(int packetSizeLength, const EndPoint& endPoint,
                                  Handler<Shared<Channel>> acceptCallback);

    /// The channel is not started yet: its session does that.
    Shared<Channel> ConnectChannel(const EndPoint& endPoint);
    void MarkNeedStartSend(const Shared<Channel>& channel);
    /// Starts the sends of the marked channels, in the order in which they were marked.
    void Update();
    /// Disposes every channel and frees the port.
    void Dispose();

    const int PacketSizeLength;
    Event<Shared<Channel>> AcceptCallback;

private:
    friend class Channel;

    void Remove(const Shared<Channel>& channel);

    void AcceptAsync();
    static void OnComplete(const std::weak_ptr<Service>& service, Shared<SocketOperation> operation);
    void OnAcceptComplete(SocketOperation& operation);
    void Adopt(std::unique_ptr<TcpSocket> socket);

    List<Shared<Channel>> idChannels;
    Shared<SocketOperation> innArgs = MakeShared<SocketOperation>();
    std::unique_ptr<TcpAcceptor> acceptor;
    List<Shared<Channel>> needStartSendChannel;
};

} // namespace Varn::Net
