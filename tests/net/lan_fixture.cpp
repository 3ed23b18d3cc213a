/*
 * Gives the network tests plain sockets on loopback and an engine whose frames they step by hand.
 * The sockets go straight to the system calls, and reads gather what has arrived without waiting
 * for more. Waiting is left to RepeatUntil, with which the pumping methods run frames between two
 * looks at a condition.
 */
#include "net/lan_fixture.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::seconds Patience{20};

/// Calls a socket function that takes an address, with that port on loopback.
template <class Call>
auto AtPort(std::uint16_t port, Call call) {
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    return call(reinterpret_cast<const sockaddr*>(&address), socklen_t{sizeof(address)});
}

} // namespace

Shared<PlainSocket> PlainSocket::Listen(std::uint16_t port) {
    // Non-blocking, so that Accept comes back at once when nobody is waiting.
    auto made = MakeShared<PlainSocket>(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
    const int on = 1;
    // Lets the port be bound again while closed connections on it still linger in the system.
    setsockopt(made->descriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    // A failed bind drops the only owner, whose destructor closes the descriptor.
    if (AtPort(port, std::bind_front(bind, made->descriptor)) != 0) return nullptr;
    return listen(made->descriptor, SOMAXCONN) == 0 ? made : nullptr;
}

Shared<PlainSocket> PlainSocket::BindUdp(std::uint16_t port) {
    auto made = MakeShared<PlainSocket>(socket(AF_INET, SOCK_DGRAM, 0));
    return AtPort(port, std::bind_front(bind, made->descriptor)) == 0 ? made : nullptr;
}

Shared<PlainSocket> PlainSocket::Connect(std::uint16_t port) {
    auto made = MakeShared<PlainSocket>(socket(AF_INET, SOCK_STREAM, 0));
    return AtPort(port, std::bind_front(connect, made->descriptor)) == 0 ? made : nullptr;
}

PlainSocket::~PlainSocket() {
    close(descriptor);
}

std::uint16_t PlainSocket::Port() const {
    sockaddr_in address{};
    socklen_t size = sizeof(address);
    getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

Shared<PlainSocket> PlainSocket::Accept() const {
    const int accepted = accept(descriptor, nullptr, nullptr);
    return accepted < 0 ? nullptr : MakeShared<PlainSocket>(accepted);
}

void PlainSocket::Write(std::string_view data) const {
    // Without the flag, writing to a closed connection would raise SIGPIPE and end the test
    // program.
    EXPECT_EQ(send(descriptor, data.data(), data.size(), MSG_NOSIGNAL), std::ssize(data));
}

void PlainSocket::WriteTo(std::uint16_t port, std::string_view datagram) const {
    EXPECT_EQ(AtPort(port, std::bind_front(sendto, descriptor, datagram.data(), datagram.size(), 0)),
              std::ssize(datagram));
}

const std::string& PlainSocket::Bytes() {
    std::array<char, 4096> piece{};
    ssize_t count = 0;
    while ((count = recv(descriptor, piece.data(), piece.size(), MSG_DONTWAIT)) > 0) {
        bytes.append(piece.data(), count);
    }
    // Zero means that the peer has finished sending, while an error such as EAGAIN just means
    // nothing more for now.
    if (count == 0 || errno == ECONNRESET) isClosedByPeer = true;
    return bytes;
}

const List<std::string>& PlainSocket::Frames() {
    Bytes();
    // Whole frames leave the buffer here, so it keeps just the start of an unfinished one.
    for (std::string& text : TakeFrames(bytes)) frames.push_back(std::move(text));
    return frames;
}

bool PlainSocket::IsClosedByPeer() {
    Bytes();
    return isClosedByPeer;
}

bool RepeatUntil(const std::function<void()>& step, const std::function<bool()>& condition) {
    // The condition is looked at first, so one that already holds runs no step.
    for (const auto deadline = Clock::now() + Patience; !condition(); std::this_thread::yield()) {
        if (Clock::now() > deadline) return false;
        step();
    }
    return true;
}

// Both sockets close again within this line, which leaves their port numbers free for the engine.
LanTest::LanTest() : roomPort(PlainSocket::Listen(0)->Port()), beaconPort(PlainSocket::BindUdp(0)->Port()) {
    settings.lan = {roomPort, beaconPort, "127.0.0.1", "127.0.0.1"};
    settings.deviceName = "营地 7";
    Start();
    Manager();
}

void LanTest::Pump(int frames) {
    for (int i = 0; i < frames; ++i) {
        Manager().Update();
        RunFrames();
    }
}

bool LanTest::PumpUntil(const std::function<bool()>& condition) {
    return RepeatUntil([this] { Pump(); }, condition);
}

void LanTest::PumpFor(int milliseconds) {
    const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    // The time must stay below the 20 seconds after which PumpUntil gives up.
    EXPECT_TRUE(PumpUntil([end] { return Clock::now() > end; }));
}
