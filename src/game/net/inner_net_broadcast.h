#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "game/net/lan.h"

namespace Varn::Net {

/// Announces a room to the local network and listens for such beacons, each on a thread of its own.
/// Start and stop on the main thread. Stopping takes no time, and returns once the thread has ended.
class InnerNetBroadCast {
public:
    /// Gets the sender and the room's name, on the listener's thread.
    using FindCallback = std::function<void(IpAddress, std::string)>;

    /// Tells our beacons from other programs' datagrams.
    static constexpr std::u16string_view specialText = u"VARN-LAN-ROOM-BEACON-V1-COME-GATHER";

    InnerNetBroadCast() : port(Lan::BeaconPort()) {}
    ~InnerNetBroadCast();

    /// Beacons `msg` as the room's name, unless a beacon already runs. Throws NetworkError when there is no
    /// socket to be had.
    void StartServer(const std::string& msg);
    void StopServer();

    /// Listens until the first beacon. Does nothing while an earlier search still waits, and only logs when
    /// the port cannot be had.
    void StartClient(FindCallback findCallBack);
    void StopClient();

    /// The marker and the name in UTF-16, the low byte first.
    static std::string WriteBeacon(std::string_view roomName);
    /// The room's name, or nothing when the datagram lacks the marker.
    static std::optional<std::string> ReadBeacon(std::string_view datagram);

private:
    void RunBeacon(const std::string& datagram, const EndPoint& target);
    void RunListener(const FindCallback& findCallBack);
    /// Sleeps unless the flag is cleared meanwhile, and tells whether it is still set.
    bool SleepWhile(const std::atomic<bool>& isRun, int milliseconds);
    void ClearAndWake(std::atomic<bool>& isRun);

    std::uint16_t port;
    std::atomic<bool> serverIsRun = false;
    std::atomic<bool> clientIsRun = false;
    std::mutex sleepMutex;
    std::condition_variable wakeUp;

    // Each socket is opened before its thread starts and closed after it has ended, so it needs no lock.
    std::thread serverThread;
    std::unique_ptr<UdpSocket> UdpSend;
    std::thread clientThread;
    std::unique_ptr<UdpSocket> UdpListen;
};

} // namespace Varn::Net
