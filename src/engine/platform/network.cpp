/*
 * Opens IPv4 sockets with Asio. TCP sockets and acceptors share the network's one context, whose
 * thread starts with the first of them; each operation ends in a handler from Finisher, which
 * writes the outcome into the SocketOperation on that thread and then calls the caller's
 * completion. A UDP socket works without that thread: it has its own context, which runs inside
 * the blocked Receive. Quitting stops the shared context and joins its thread, and what is still
 * pending then does not complete.
 */
#include "engine/platform/network.h"

#include <fmt/core.h>

#include <array>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <asio/post.hpp>
#include <thread>

#include "engine/base/application.h"
#include "engine/base/per_run.h"

namespace engine {

namespace {

using asio::ip::tcp;
using asio::ip::udp;
using Kind = SocketOperation::Kind;
using KeepRunning = asio::executor_work_guard<asio::io_context::executor_type>;

template <class Protocol>
typename Protocol::endpoint ToAsio(const EndPoint& endPoint) {
    return {asio::ip::address_v4(endPoint.address.bits), endPoint.port};
}

template <class AsioEndPoint>
EndPoint FromAsio(const AsioEndPoint& endPoint) {
    return {{endPoint.address().to_v4().to_uint()}, endPoint.port()};
}

/// Runs a step and turns Asio's exception into ours.
template <class Step>
auto Attempt(Step step) {
    try {
        return step();
    } catch (const std::system_error& error) {
        throw NetworkError(error.what());
    }
}

/// The handler that records an operation's outcome and passes it on.
auto Finisher(Kind kind, Shared<SocketOperation> operation, SocketCompletion done) {
    operation->kind = kind;
    // Holding the operation here is what keeps it and its buffer alive while Asio works on them.
    // Connect and accept report no size, hence the default of 0.
    return [operation, done = std::move(done)](std::error_code error, std::size_t transferred = 0) {
        // Asio reports a peer that has closed as the error eof. It becomes a success with 0 bytes,
        // so the caller tells it by the count.
        operation->error = error == asio::error::eof ? 0 : error.value();
        operation->bytesTransferred = static_cast<int>(transferred);
        done(operation);
    };
}

class SystemTcpSocket final : public TcpSocket {
public:
    SystemTcpSocket(std::shared_ptr<asio::io_context> io, tcp::socket socket)
        : io(std::move(io)), socket(std::move(socket)) {}

    // These two fail only on a socket that is already broken, which its next operation reports.
    void SetNoDelay() override {
        std::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
    }

    EndPoint Peer() const override {
        std::error_code ignored;
        return FromAsio(socket.remote_endpoint(ignored));
    }

    void Connect(Shared<SocketOperation> operation, SocketCompletion done) override {
        socket.async_connect(ToAsio<tcp>(operation->target.value()),
                             Finisher(Kind::Connect, operation, std::move(done)));
    }

    void Disconnect(Shared<SocketOperation> operation, SocketCompletion done) override {
        std::error_code error;
        socket.shutdown(tcp::socket::shutdown_both, error);
        // The result of the shutdown is known already, but it is posted: calling the handler here
        // would run the completion on the caller's thread, inside the call that started the
        // operation.
        asio::post(*io, std::bind_front(Finisher(Kind::Disconnect, operation, std::move(done)), error));
    }

    void Receive(Shared<SocketOperation> operation, SocketCompletion done) override {
        socket.async_receive(BufferOf(*operation), Finisher(Kind::Receive, operation, std::move(done)));
    }

    void Send(Shared<SocketOperation> operation, SocketCompletion done) override {
        socket.async_send(BufferOf(*operation), Finisher(Kind::Send, operation, std::move(done)));
    }

private:
    static asio::mutable_buffer BufferOf(const SocketOperation& operation) {
        return {operation.Bytes().data(), operation.Bytes().size()};
    }

    /// A socket must not outlive its context, and its owner may outlive the network.
    std::shared_ptr<asio::io_context> io;
    // Declared after the context, so that it is destroyed before it.
    tcp::socket socket;
};

class SystemAcceptor final : public TcpAcceptor {
public:
    // The acceptor is built from the member io, as the parameter has been moved from by then, so
    // io has to be declared first.
    SystemAcceptor(std::shared_ptr<asio::io_context> context, const EndPoint& local, int backlog)
        : io(std::move(context)), acceptor(*io, tcp::v4()) {
        acceptor.set_option(tcp::acceptor::reuse_address(true));
        acceptor.bind(ToAsio<tcp>(local));
        acceptor.listen(backlog);
    }

    void Accept(Shared<SocketOperation> operation, SocketCompletion done) override {
        // The context owns this handler, so a strong pointer back to it would be a cycle.
        acceptor.async_accept([context = std::weak_ptr(io), operation,
                               finish = Finisher(Kind::Accept, operation, std::move(done))](
                                  std::error_code error, tcp::socket socket) {
            // The lock succeeds, since this runs on the network's thread and the network holds the
            // context until that has ended. The socket is stored before finish, which hands the
            // operation back to its owner.
            if (!error) {
                operation->acceptedSocket =
                    std::make_unique<SystemTcpSocket>(context.lock(), std::move(socket));
            }
            finish(error);
        });
    }

private:
    std::shared_ptr<asio::io_context> io;
    tcp::acceptor acceptor;
};

/// Waits in a context of its own, because stopping that wakes a receive, which closing the socket does not.
class SystemUdpSocket final : public UdpSocket {
public:
    explicit SystemUdpSocket(const std::optional<EndPoint>& local) {
        // Makes a send that finds no room fail with NetworkError instead of waiting.
        socket.non_blocking(true);
        socket.set_option(udp::socket::broadcast(true));
        if (!local) return;
        socket.set_option(udp::socket::reuse_address(true));
        socket.bind(ToAsio<udp>(*local));
    }

    void Send(const std::string& bytes, const EndPoint& target) override {
        Attempt([&] { socket.send_to(asio::buffer(bytes), ToAsio<udp>(target)); });
    }

    std::optional<Datagram> Receive() override {
        std::optional<Datagram> received;
        // Once stopped the context runs no handler again, so the capture cannot be used after this call.
        socket.async_receive_from(asio::buffer(inbox), sender, [&](std::error_code error, std::size_t size) {
            if (error) throw NetworkError(error.message());
            received = Datagram{FromAsio(sender).address, std::string(inbox.data(), size)};
        });
        // Runs one handler, and a NetworkError from it leaves through this call. After stop() it
        // returns at once without running any, so the result stays empty, and as the context is
        // not restarted, so do later ones.
        io.run_one();
        return received;
    }

    void Interrupt() override { io.stop(); }

private:
    static constexpr std::size_t LargestDatagram = 65536;

    std::array<char, LargestDatagram> inbox{};
    udp::endpoint sender;
    asio::io_context io;
    // Without this the first datagram would finish the last work of the context, which then counts
    // as stopped, and each later Receive would return empty at once.
    KeepRunning keepRunning{io.get_executor()};
    udp::socket socket{io, udp::v4()};
};

class SystemNetwork final : public Network, public std::enable_shared_from_this<SystemNetwork> {
public:
    ~SystemNetwork() override { StopThread(); }

    std::unique_ptr<TcpSocket> OpenTcp() override {
        return Attempt([&] {
            StartThread();
            tcp::socket socket(*io);
            // Connecting tries to open it again, and reports a failure like any other failed connect.
            std::error_code ignored;
            socket.open(tcp::v4(), ignored);
            return std::make_unique<SystemTcpSocket>(io, std::move(socket));
        });
    }

    std::unique_ptr<TcpAcceptor> Listen(const EndPoint& local, int backlog) override {
        return Attempt([&] {
            // Comes before the thread, so that a port that cannot be bound starts none.
            auto acceptor = std::make_unique<SystemAcceptor>(io, local, backlog);
            StartThread();
            return acceptor;
        });
    }

    std::unique_ptr<UdpSocket> OpenUdp(const std::optional<EndPoint>& local) override {
        return Attempt([&] { return std::make_unique<SystemUdpSocket>(local); });
    }

private:
    void StartThread() {
        if (thread.joinable()) return;
        thread = std::thread([this] {
            while (!io->stopped()) Guard("the network thread", [this] { io->run(); });
        });
        // Completions reach into the run, so they must end while all of it is still there.
        Application::OnQuit().Add(this, &SystemNetwork::StopThread);
    }

    // Runs on quit and from the destructor; the second time joinable() is false and nothing is
    // left to do. It must not be called from a completion, because a thread cannot join itself.
    void StopThread() {
        io->stop();
        if (thread.joinable()) thread.join();
    }

    std::shared_ptr<asio::io_context> io = std::make_shared<asio::io_context>();
    // Keeps run() waiting while no operation is pending. Otherwise the context would stop, and its
    // thread would end before the next operation needs it.
    KeepRunning keepRunning{io->get_executor()};
    std::thread thread;
};

PerRun<Shared<Network>> currentNetwork;

} // namespace

IpAddress IpAddress::Parse(const std::string& dotted) {
    std::error_code error;
    const auto address = asio::ip::make_address_v4(dotted, error);
    if (error) throw NetworkError(fmt::format("\"{}\" is no IPv4 address", dotted));
    return {address.to_uint()};
}

std::string IpAddress::Dotted() const {
    return asio::ip::address_v4(bits).to_string();
}

const int SocketCode::MessageTooLong = asio::error::message_size;
const int SocketCode::NoBufferSpace = asio::error::no_buffer_space;

std::string SocketCode::Name(int code) {
    // An operation keeps the number without its category. The system's fits, as eof, which belongs
    // to another one, was turned into 0.
    return asio::system_category().message(code);
}

void SocketOperation::SetBuffer(Shared<std::vector<char>> buffer, int offset, int count) {
    // Subtracting avoids the overflow that offset + count could have. In a buffer of 10 bytes,
    // offset 4 allows a count of 6 but not 7, and offset 12 leaves -2, so even a count of 0
    // throws.
    if (offset < 0 || count < 0 || count > std::ssize(*buffer) - offset) {
        throw std::out_of_range("the bytes lie outside the buffer");
    }
    // Points into the vector, which must not be resized while the operation uses it.
    bytes = std::span(*buffer).subspan(offset, count);
    storage = std::move(buffer);
}

const char* SocketOperation::KindName() const {
    // In the order of the enum, whose value is the index: Receive is 4.
    static constexpr std::array Names{"None", "Accept", "Connect", "Disconnect", "Receive", "Send"};
    return Names.at(static_cast<std::size_t>(kind));
}

Network& Network::Current() {
    if (!*currentNetwork) *currentNetwork = MakeShared<SystemNetwork>();
    return **currentNetwork;
}

// After a null pointer, Current makes a new system network.
void Network::Replace(Shared<Network> network) {
    *currentNetwork = std::move(network);
}

} // namespace engine
