/*
 * Plays a room's beacon and the room search against each other over loopback UDP. A beacon is the
 * marker followed by the room's name, both in UTF-16 with the low byte first, sent to the port on
 * which the searcher listens. The listener queues its finds, and they reach the callback and the
 * list while frames run, so a test has to pump before it looks for one. Two tests install a
 * scripted network first, to fix what a socket receives or to make its sends fail.
 */
#include <chrono>
#include <filesystem>

#include "game/net/inner_net_broadcast.h"
#include "net/lan_fixture.h"

using namespace Varn::Net;
using namespace std::string_literals;

namespace {

// Right for ASCII alone, where UTF-16 is the character and a zero byte; other names are spelled
// out in bytes.
std::string Widened(std::string_view ascii) {
    std::string bytes;
    for (const char letter : ascii) bytes += {letter, '\0'};
    return bytes;
}

const std::string Marker = Widened("VARN-LAN-ROOM-BEACON-V1-COME-GATHER");

TEST(Beacon, GivesTheNameFromCharacter35On) {
    // The marker is 35 characters or 70 bytes, so 69 bytes cut its last character in half. It may
    // stand later in the text, but the name is still read from character 35: after "12" the marker
    // ends at 37, and its "ER" joins the name. One odd byte in front shifts every pair, and no
    // marker is found. Half a surrogate pair or an odd last byte becomes U+FFFD.
    const List<std::pair<std::string, std::optional<std::string>>> cases{
        {Marker + Widened("camp"), "camp"},
        {Marker, ""},
        {Marker + "\x3D\xD8\x00\xDE"s, "😀"},
        {Marker + "\x3D\xD8" + Widened("a"), "\uFFFDa"},
        {Marker + Widened("a") + "b", "a\uFFFD"},
        {Widened("12") + Marker + Widened("camp"), "ERcamp"},
        {"1" + Marker, std::nullopt},
        {Marker.substr(0, 69), std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [datagram, name] : cases) EXPECT_EQ(InnerNetBroadCast::ReadBeacon(datagram), name);
}

class DiscoveryTest : public LanTest {
public:
    void Search() {
        Searcher().StartSearch([this] { ++finds; });
    }

    void Announce(std::string_view name) { stranger->WriteTo(beaconPort, Marker + Widened(name)); }
    static RoomSearcher& Searcher() { return *Manager().roomSearcher; }

    Shared<PlainSocket> stranger = PlainSocket::BindUdp(0);
    int finds = 0;
};

TEST_F(DiscoveryTest, ARoomBeaconsTheDeviceNameEveryHalfSecond) {
    // The four bytes are U+8425 and U+5730, low byte first, so this is the fixture's device name.
    const std::string beacon = Marker + "\x25\x84\x30\x57" + Widened(" 7");
    const auto listener = PlainSocket::BindUdp(beaconPort);
    const auto start = std::chrono::steady_clock::now();
    Manager().roomServer->CreateRoom(5);
    ASSERT_TRUE(PumpUntil([&] { return listener->Bytes().size() > beacon.size(); }));
    // The first beacon follows a sleep of half a second, so the second cannot come before a full
    // second.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_THAT(listener->Bytes(), testing::StartsWith(beacon + beacon));
}

TEST_F(DiscoveryTest, AHostFindsItsOwnRoomPastForeignDatagrams) {
    Manager().roomServer->CreateRoom(5);
    Search();
    Searcher().StartSearch([] { ADD_FAILURE() << "the running search keeps its callback"; });
    stranger->WriteTo(beaconPort, "");
    stranger->WriteTo(beaconPort, Widened("some other program that happens to use our port"));
    ASSERT_TRUE(PumpUntil([&] { return finds == 1; }));
    ASSERT_EQ(Searcher().Rooms.Count(), 1);
    EXPECT_EQ(Searcher().Rooms[0].name, "营地 7");
    EXPECT_EQ(Logged("搜索到一个房间   127.0.0.1    营地 7"), 1);
}

TEST_F(DiscoveryTest, ListsAnAddressOnceUntilTheSearchIsStopped) {
    Search();
    Announce("first");
    ASSERT_TRUE(PumpUntil([&] { return finds == 1; }));
    // The search still runs, so this changes nothing, and the next beacon is dropped because its
    // address is already listed.
    Search();
    Announce("again");
    PumpFor(250);
    EXPECT_EQ(finds, 1);
    EXPECT_EQ(Searcher().Rooms.Count(), 1);

    Searcher().StopSearch();
    EXPECT_FALSE(Searcher().Contains(IpAddress::Loopback()));
    Search();
    Announce("anew");
    ASSERT_TRUE(PumpUntil([&] { return finds == 2; }));
    EXPECT_EQ(Searcher().Rooms[0].name, "anew");
}

TEST_F(DiscoveryTest, QuotesARoomsNameOnOneLineOfTheLog) {
    Search();
    Announce("camp\n    0.500 FAULT   forged\x1B]0;title\x07");
    ASSERT_TRUE(PumpUntil([&] { return finds == 1; }));
    EXPECT_EQ(Logged(R"(搜索到一个房间   127.0.0.1    camp\n    0.500 FAULT   forged\x1B]0;title\x07)"), 1);
    EXPECT_EQ(Logged("forged"), 1);
}

TEST_F(DiscoveryTest, DropsAFindThatArrivesAfterItsSearchWasStopped) {
    const auto network = ScriptedNetwork::Install();
    network->incoming = {IpAddress::Loopback(), Marker + Widened("stale")};
    Search();
    // Returns once the listener has begun its first receive, which hands out the stale beacon.
    network->datagramReceives.wait(0);
    // Stopping waits for the listener, which has queued its find by then.
    Searcher().StopSearch();
    network->incoming = {};
    Search();
    Pump(2);
    EXPECT_EQ(finds, 0);
    EXPECT_EQ(Searcher().Rooms.Count(), 0);
}

TEST_F(DiscoveryTest, ASearchThatCannotBindEndsAndCanBeTriedAgain) {
    auto squatter = PlainSocket::BindUdp(beaconPort);
    Search();
    EXPECT_EQ(Logged("cannot search for rooms"), 1);
    squatter.reset();
    Search();
    Announce("camp");
    EXPECT_TRUE(PumpUntil([&] { return finds == 1; }));
}

TEST_F(DiscoveryTest, AFailingBeaconIsLoggedOnceAndKeepsTrying) {
    const auto network = ScriptedNetwork::Install();
    Manager().roomServer->CreateRoom(5);
    // The second send shows that the first failure did not end the beacon.
    ASSERT_TRUE(PumpUntil([&] { return network->datagramSends >= 2; }));
    Quit();
    EXPECT_EQ(Logged("cannot announce the room"), 1);
}

TEST_F(DiscoveryTest, QuittingWakesEveryThreadAndFreesBothPorts) {
    Manager().roomServer->CreateRoom(5);
    Search();
    const auto guest = PlainSocket::Connect(roomPort);
    // By then the listener waits for a datagram, and the beacon has most of its first sleep ahead.
    PumpFor(120);
    const auto start = std::chrono::steady_clock::now();
    Quit();
    // About 380 of the beacon's 500 ms sleep are left when the clock starts, so ending within 350
    // shows that the sleep was cut short.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(350));
    EXPECT_TRUE(PlainSocket::Listen(roomPort));
    EXPECT_TRUE(PlainSocket::BindUdp(beaconPort));
}

TEST_F(DiscoveryTest, AnUnusedManagerHoldsNoSocketAndNoThread) {
    const auto count = [](const char* folder) {
        // The iterator's own descriptor is in both counts, so it cancels out.
        return std::distance(std::filesystem::directory_iterator(folder), {});
    };
    // The fixture has already asked for the manager, so a fresh engine is needed to count before
    // Pump asks again.
    Quit();
    Start();
    const auto descriptors = count("/proc/self/fd");
    const auto threads = count("/proc/self/task");
    Pump(2);
    EXPECT_EQ(count("/proc/self/fd"), descriptors);
    EXPECT_LE(count("/proc/self/task"), threads);
}

TEST_F(DiscoveryTest, OnlyARunWithAWindowLeavesLoopbackByDefault) {
    settings.lan = {};
    Restart();
    EXPECT_EQ(Lan::BeaconAddress().Dotted(), "127.0.0.1");
    EXPECT_EQ(Lan::ListenAddress().Dotted(), "127.0.0.1");
    settings.headless = false;
    Restart();
    EXPECT_EQ(Lan::BeaconAddress().Dotted(), "255.255.255.255");
    EXPECT_EQ(Lan::ListenAddress().Dotted(), "0.0.0.0");
    EXPECT_EQ(Lan::RoomPort(), 3928);
    EXPECT_EQ(Lan::BeaconPort(), 6677);
}

} // namespace
