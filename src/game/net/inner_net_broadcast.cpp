/*
 * Announces a room by sending a datagram about twice a second, and finds one by waiting for the
 * first datagram that holds the marker. Each loop pauses in SleepWhile, which ends early when
 * ClearAndWake clears the flag of that loop; one mutex and one condition variable serve both. A
 * stop clears the flag, joins the thread and only then drops the socket, so a running loop never
 * loses the socket it uses.
 */
#include "game/net/inner_net_broadcast.h"

#include <chrono>

#include "engine/base/log.h"

namespace Varn::Net {

namespace {

constexpr int BeaconIntervalMs = 500;
constexpr int ListenPauseMs = 100;
constexpr char16_t ReplacementCharacter = u'\uFFFD';

static_assert(InnerNetBroadCast::specialText.size() == 35,
              "every device takes the name from character 35 on");

// An odd byte at the end becomes U+FFFD: 56 00 41 gives "V" and the replacement. The bytes pass
// through unsigned char because a signed E9 would widen to FFE9 and overwrite the high half.
std::u16string DecodeUtf16(std::string_view bytes) {
    std::u16string text;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto low = static_cast<unsigned char>(bytes[i]);
        const auto high = static_cast<unsigned char>(bytes[i + 1]);
        text += static_cast<char16_t>(high << 8 | low);
    }
    if (bytes.size() % 2 != 0) text += ReplacementCharacter;
    return text;
}

void LogFailedSearch(const NetworkError& error) {
    Log::Error(FormatText("cannot search for rooms: {0}", error.what()));
}

} // namespace

InnerNetBroadCast::~InnerNetBroadCast() {
    StopServer();
    StopClient();
}

void InnerNetBroadCast::StartServer(const std::string& msg) {
    if (serverThread.joinable()) return;
    const EndPoint target{Lan::BeaconAddress(), port};
    UdpSend = Network::Current().OpenUdp(std::nullopt);
    serverIsRun = true;
    serverThread = std::thread(&InnerNetBroadCast::RunBeacon, this, WriteBeacon(msg), target);
}

void InnerNetBroadCast::StopServer() {
    ClearAndWake(serverIsRun);
    if (serverThread.joinable()) serverThread.join();
    UdpSend.reset();
}

void InnerNetBroadCast::StartClient(FindCallback findCallBack) {
    if (clientIsRun) return;
    // A search that ended by itself has left its thread and its socket behind.
    StopClient();
    try {
        UdpListen = Network::Current().OpenUdp(EndPoint{Lan::ListenAddress(), port});
    } catch (const NetworkError& error) {
        LogFailedSearch(error);
        return;
    }
    // Set before the thread starts, or its first SleepWhile would end the search.
    clientIsRun = true;
    clientThread = std::thread([this, findCallBack = std::move(findCallBack)] {
        Guard("the room search", [&] { RunListener(findCallBack); });
        // Also covers a search that ended by an error, so that StartClient does not take it for
        // one still waiting. The join in StopClient waits for this line, so it cannot clear the
        // flag of the next search.
        clientIsRun = false;
    });
}

void InnerNetBroadCast::StopClient() {
    ClearAndWake(clientIsRun);
    if (UdpListen) UdpListen->Interrupt();
    if (clientThread.joinable()) clientThread.join();
    UdpListen.reset();
}

std::string InnerNetBroadCast::WriteBeacon(std::string_view roomName) {
    std::string datagram;
    for (const char16_t unit : std::u16string(specialText) + ToUtf16(roomName)) {
        datagram += static_cast<char>(unit & 0xFF);
        datagram += static_cast<char>(unit >> 8);
    }
    return datagram;
}

std::optional<std::string> InnerNetBroadCast::ReadBeacon(std::string_view datagram) {
    const std::u16string text = DecodeUtf16(datagram);
    if (text.find(specialText) == std::u16string::npos) return std::nullopt;
    // A text that holds the marker has at least 35 characters, so substr cannot throw.
    return ToUtf8(std::u16string_view(text).substr(specialText.size()));
}

void InnerNetBroadCast::RunBeacon(const std::string& datagram, const EndPoint& target) {
    bool hasFailed = false;
    while (SleepWhile(serverIsRun, BeaconIntervalMs)) {
        try {
            UdpSend->Send(datagram, target);
        } catch (const NetworkError& error) {
            // The network may come back, so keep trying, but without filling the log.
            if (!hasFailed) Log::Error(FormatText("cannot announce the room: {0}", error.what()));
            hasFailed = true;
        }
    }
}

void InnerNetBroadCast::RunListener(const FindCallback& findCallBack) {
    try {
        while (SleepWhile(clientIsRun, ListenPauseMs)) {
            const auto datagram = UdpListen->Receive();
            const auto name = datagram ? ReadBeacon(datagram->bytes) : std::nullopt;
            if (!name) continue;
            // Cleared first, so whoever hears of the find can start the next search at once.
            clientIsRun = false;
            findCallBack(datagram->sender, *name);
            return;
        }
    } catch (const NetworkError& error) {
        LogFailedSearch(error);
    }
}

// A wake-up meant for the other thread leaves this flag set, and the predicate then sends the
// sleeper back for the rest of its time.
bool InnerNetBroadCast::SleepWhile(const std::atomic<bool>& isRun, int milliseconds) {
    std::unique_lock lock(sleepMutex);
    return !wakeUp.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return !isRun; });
}

void InnerNetBroadCast::ClearAndWake(std::atomic<bool>& isRun) {
    // Without the lock, the flag could be cleared between a sleeper's check and its wait. The
    // notification would be lost, and the stop would last for the rest of the pause.
    const std::scoped_lock lock(sleepMutex);
    isRun = false;
    wakeUp.notify_all();
}

} // namespace Varn::Net
