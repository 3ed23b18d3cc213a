#pragma once

#include <gmock/gmock.h>

#include "game/net/game_server_manager.h"
#include "net/scripted_network.h"
#include "support/runtime_fixture.h"

/// A plain socket on loopback, which shares no code with the game's and never waits for data.
class PlainSocket {
public:
    /// Empty when the port is taken. Port 0 takes a free one, and a bound UDP port is not shared.
    static Shared<PlainSocket> Listen(std::uint16_t port);
    static Shared<PlainSocket> BindUdp(std::uint16_t port);
    static Shared<PlainSocket> Connect(std::uint16_t port);

    explicit PlainSocket(int descriptor) : descriptor(descriptor) {}
    PlainSocket(const PlainSocket&) = delete;
    PlainSocket& operator=(const PlainSocket&) = delete;
    ~PlainSocket();

    std::uint16_t Port() const;
    /// Empty while nobody is waiting.
    Shared<PlainSocket> Accept() const;
    void Write(std::string_view bytes) const;
    void WriteTo(std::uint16_t port, std::string_view datagram) const;

    /// What has arrived so far and was not yet taken as frames.
    const std::string& Bytes();
    /// The texts of all frames so far.
    const List<std::string>& Frames();
    bool IsClosedByPeer();

private:
    int descriptor;
    std::string bytes;
    List<std::string> frames;
    bool isClosedByPeer = false;
};

/// Frames outrun sockets, so this gives up only after some seconds of the real clock.
[[nodiscard]] bool RepeatUntil(const std::function<void()>& step, const std::function<bool()>& condition);

/// A running engine with free ports on loopback.
class LanTest : public RuntimeTest {
public:
    static constexpr std::string_view JoinRequest = R"({"msg_code":1})";
    static constexpr std::string_view Admitted = R"({"msg_code":2})";
    static constexpr std::string_view Refused = R"({"msg_code":3})";

    LanTest();

    static Varn::Net::Room::GameServerManager& Manager() { return Varn::Net::Room::GameServerManager::It(); }

    /// Runs frames and the manager's send step.
    void Pump(int frames = 1);
    [[nodiscard]] bool PumpUntil(const std::function<bool()>& condition);
    /// Long enough on the real clock to show that something does not happen.
    void PumpFor(int milliseconds);

    const std::uint16_t roomPort;
    const std::uint16_t beaconPort;
};
