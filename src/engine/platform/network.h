#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/shared.h"

namespace engine {

/// A socket that could not be opened or used, or an address that is none.
class NetworkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An IPv4 address.
struct IpAddress {
    /// The first number of the dotted form is the highest byte.
    std::uint32_t bits = 0;

    static constexpr IpAddress Any() { return {0}; }
    static constexpr IpAddress Loopback() { return {0x7F000001}; }
    static constexpr IpAddress Broadcast() { return {0xFFFFFFFF}; }
    /// Throws NetworkError unless the text is a dotted address.
    static IpAddress Parse(const std::string& dotted);

    std::string Dotted() const;
    bool operator==(const IpAddress&) const = default;
};

struct EndPoint {
    IpAddress address;
    std::uint16_t port = 0;
};

/// Socket error codes are the system's own, and 0 is success.
namespace SocketCode {

extern const int MessageTooLong;
extern const int NoBufferSpace;

std::string Name(int code);

} // namespace SocketCode

class TcpSocket;

/// One operation on a TCP socket: what it works on and how it went. From its start to its completion it
/// belongs to the socket, which keeps it and its buffer alive. After that it can be used again.
struct SocketOperation {
    enum class Kind { None, Accept, Connect, Disconnect, Receive, Send };

    /// Chooses the bytes to send or to receive into. Throws std::out_of_range when they leave the buffer.
    void SetBuffer(Shared<std::vector<char>> buffer, int offset, int count);
    std::span<char> Bytes() const { return bytes; }
    const char* KindName() const;

    Kind kind = Kind::None;
    /// Where a connect goes.
    std::optional<EndPoint> target;

    int error = 0;
    int bytesTransferred = 0;
    std::unique_ptr<TcpSocket> acceptedSocket;

private:
    Shared<std::vector<char>> storage;
    std::span<char> bytes;
};

/// Called on the I/O thread, and never from inside the call that started the operation.
using SocketCompletion = std::function<void(Shared<SocketOperation>)>;

/// One end of a TCP connection, for use on the main thread. Freeing it closes it, and whatever was pending
/// then completes with an error.
class TcpSocket {
public:
    virtual ~TcpSocket() = default;

    /// Small writes then leave at once.
    virtual void SetNoDelay() = 0;
    virtual EndPoint Peer() const = 0;

    virtual void Connect(Shared<SocketOperation> operation, SocketCompletion done) = 0;
    virtual void Disconnect(Shared<SocketOperation> operation, SocketCompletion done) = 0;
    /// Transfers 0 bytes without an error once the peer has closed.
    virtual void Receive(Shared<SocketOperation> operation, SocketCompletion done) = 0;
    /// May transfer only the first part of the bytes.
    virtual void Send(Shared<SocketOperation> operation, SocketCompletion done) = 0;
};

/// A listening TCP socket, for use on the main thread. Freeing it frees the port.
class TcpAcceptor {
public:
    virtual ~TcpAcceptor() = default;

    virtual void Accept(Shared<SocketOperation> operation, SocketCompletion done) = 0;
};

struct Datagram {
    IpAddress sender;
    std::string bytes;
};

/// A UDP socket for one thread at a time. Failures throw NetworkError.
class UdpSocket {
public:
    virtual ~UdpSocket() = default;

    /// Never waits. The target may be a broadcast address.
    virtual void Send(const std::string& bytes, const EndPoint& target) = 0;
    /// Waits for a datagram. Empty once interrupted.
    virtual std::optional<Datagram> Receive() = 0;
    /// Ends the waiting Receive and every later one. Any thread may call this.
    virtual void Interrupt() = 0;
};

/// Opens IPv4 sockets. Failures throw NetworkError.
class Network {
public:
    virtual ~Network() = default;

    /// This run's network, for the main thread: the system's, unless it was replaced. The system's I/O
    /// thread starts with the first TCP socket and ends with the quit event.
    static Network& Current();
    static void Replace(Shared<Network> network);

    virtual std::unique_ptr<TcpSocket> OpenTcp() = 0;
    /// Reuses the address, so connections that linger from an earlier run do not block the port.
    virtual std::unique_ptr<TcpAcceptor> Listen(const EndPoint& local, int backlog) = 0;
    /// With a local end point it receives there, and shares the port with other programs that allow it.
    virtual std::unique_ptr<UdpSocket> OpenUdp(const std::optional<EndPoint>& local) = 0;
};

} // namespace engine
