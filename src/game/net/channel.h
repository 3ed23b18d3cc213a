#pragma once

#include <array>

#include "game/net/circular_buffer.h"
#include "game/net/lan.h"

namespace Varn::Net {

class Service;

enum class ChannelType { Connect = 0, Accept = 1 };

/// Besides these an error callback gets 0 when the peer has closed, or the socket's own code.
enum class ErrorCode { ConnectFailed = 1 };

/// One TCP connection that carries texts, each behind its length in four bytes, the lowest first.
/// It lives in a Shared and on the main thread. It reports errors, but only its owner disposes it, which
/// may happen inside either callback.
class Channel : public std::enable_shared_from_this<Channel> {
public:
    struct RecvState {
        enum class State { Head = 0, Body = 1, Finish = 2 };

        State revState = State::Head;
        int packetSize = 0;
    };

    /// Connects once started.
    Channel(const EndPoint& endPoint, const Shared<Net::Service>& service);
    /// Takes over an accepted connection.
    Channel(std::unique_ptr<TcpSocket> accepted, const Shared<Net::Service>& service);

    void Start();
    /// The bytes leave with the service's next Update. A text too long for a frame is logged and dropped,
    /// and one that the peer is too far behind for calls the error callback at once.
    void Send(std::string_view text);
    /// Closes the socket and leaves the service. Nothing is delivered, sent or reported after this.
    void Dispose();

    Event<const std::string&>& ReadCallback() { return readCallback; }
    Event<Shared<Channel>, int>& ErrorCallback() { return errorCallback; }
    bool IsSending() const { return isSending; }

    const Net::ChannelType ChannelType;
    const EndPoint RemoteAddress;

private:
    friend class Net::Service;

    bool IsDisposed() const { return !socket; }
    void MarkForSending();
    void OnError(int code);

    SocketCompletion Completion();
    static void OnComplete(const std::weak_ptr<Channel>& channel, Shared<SocketOperation> operation);
    void OnConnectComplete(const SocketOperation& operation);
    void OnDisconnectComplete(const SocketOperation& operation);

    void StartRecv();
    void OnRecvComplete(const SocketOperation& operation);
    /// Delivers every complete frame, and tells whether the channel can go on receiving.
    bool ParseFrames();
    int ReadPacketSize();
    void OnRead();

    void StartSend();
    void OnSendComplete(const SocketOperation& operation);

    std::unique_ptr<TcpSocket> socket;
    Shared<SocketOperation> innArgs = MakeShared<SocketOperation>();
    /// Connects first, then sends.
    Shared<SocketOperation> outArgs = MakeShared<SocketOperation>();
    CircularBuffer recvBuffer;
    CircularBuffer sendBuffer;
    bool isSending = false;
    bool isRecving = false;
    bool isConnected = false;
    std::array<char, ServiceConst::PacketSizeLength> packetSizeCache{};
    std::weak_ptr<Net::Service> Service;
    /// The payload that is being delivered. It goes with the channel, since a callback that disposes the
    /// channel may still be reading it.
    std::string Stream;
    RecvState recvState;
    Event<const std::string&> readCallback;
    Event<Shared<Channel>, int> errorCallback;
};

} // namespace Varn::Net
