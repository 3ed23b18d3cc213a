/*
 * Drives the LAN panels with a player's taps, while rooms are hosted in the same process or played
 * by plain sockets. Beacons fill the open list, a tap on a row's button starts a join, and the
 * outcome decides between the room panel and a reopened list. Network results show up some frames
 * later, so the tests run frames until a condition holds before they check the rest.
 */
#include "game/net/panels/room_panels.h"

#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/ui/ui_manager.h"
#include "net/lan_fixture.h"
#include "support/game/game_fixture.h"
#include "support/game/look.h"

namespace {

using namespace Varn::Net::Room;

/// The real game on free ports, with the LAN view open.
class RoomPanelsTest : public GameTest {
protected:
    void SetUp() override {
        // Has to be set before StartPlaying, which starts the game with it.
        settings.lan = {roomPort, beaconPort, "127.0.0.1", "127.0.0.1"};
        settings.deviceName = "营地 7";
        StartPlaying();
        panel = GameStartPanel::It();
        player.Tap(UIManager::It()->Node().Find("LanButton"));
    }

    [[nodiscard]] bool Await(const std::function<bool()>& condition) {
        return RepeatUntil([this] { RunFrames(); }, condition);
    }

    Ref<RoomListItem> ListedRoom() const {
        // The first row, or empty while none is listed.
        return panel->RoomListPanel->GetComponentInChildren<RoomListItem>();
    }

    /// Beacons a room of that name until the open list shows it.
    void Announce(std::string_view name) {
        const std::u16string text = ToUtf16("VARN-LAN-ROOM-BEACON-V1-COME-GATHER" + std::string(name));
        const Shared<PlainSocket> beacon = PlainSocket::BindUdp(0);
        ASSERT_TRUE(Await([&] {
            // Sent again on each round, since a datagram is lost while nobody listens. The size is
            // in bytes, two for each UTF-16 unit.
            beacon->WriteTo(beaconPort, {reinterpret_cast<const char*>(text.data()), text.size() * 2});
            return static_cast<bool>(ListedRoom());
        }));
    }

    void JoinListedRoom() {
        ASSERT_TRUE(Await([&] { return static_cast<bool>(ListedRoom()); }));
        player.Wait(0.3);
        player.Tap(ListedRoom()->joinBtn);
    }

    bool IsInRoom() const { return panel->RoomPanel->Node().ActiveSelf(); }
    bool IsListOpen() const { return player.TopPopup() == panel->RoomListPanel; }

    const std::uint16_t roomPort = PlainSocket::Listen(0)->Port();
    const std::uint16_t beaconPort = PlainSocket::BindUdp(0)->Port();
    Ref<GameStartPanel> panel;
};

TEST_F(RoomPanelsTest, APlayerCreatesFindsAndJoinsARoom) {
    Review("lan");
    player.Tap(panel->CreateRoomBtn);
    player.Tap(panel->SeachRoomBtn);
    ASSERT_TRUE(Await([&] { return static_cast<bool>(ListedRoom()); }));
    player.Wait(0.3);
    EXPECT_EQ(ListedRoom()->nameT->GetText(), "营地 7");
    EXPECT_EQ(ListedRoom()->ipT->GetText(), "127.0.0.1");
    Review("lan_rooms");

    JoinListedRoom();
    ASSERT_TRUE(Await([&] { return IsInRoom(); }));
    EXPECT_FALSE(panel->LoadingMask->ActiveSelf() || IsListOpen());
    Review("lan_joined");

    List<RpcCode> calls;
    panel->RoomPanel->RpcHandler = [&](RpcCode code, const Json&) { calls.push_back(code); };
    // Goes to the host in this same process, which relays a call to its sender as well.
    GameServerManager::It().client->Send(R"({"msg_code":4,"rpc_code":0})");
    EXPECT_TRUE(Await([&] { return calls.Contains(RpcCode::JoinRoom); }));

    player.Tap(panel->SeachRoomBtn);
    ASSERT_TRUE(Await([&] { return static_cast<bool>(ListedRoom()); }));
    ListedRoom()->OnBtnClick();
    // No frame runs between the click and this check, so the room is left within the click itself.
    EXPECT_FALSE(IsInRoom()) << "a new join leaves the old room, whatever its answer";
}

TEST_F(RoomPanelsTest, JoiningAHostThatHasGoneReopensTheList) {
    player.Tap(panel->SeachRoomBtn);
    // With the marker this makes 5043 characters, a datagram of 10,086 bytes.
    Announce("<b>" + std::string(5000, 'W') + "\nmore");
    player.Wait(0.3);
    Review("lan_long_name");
    // Nobody listens on the room port yet, so this connection is refused.
    JoinListedRoom();
    ASSERT_TRUE(Await([&] { return IsListOpen(); }));
    EXPECT_FALSE(panel->LoadingMask->ActiveSelf());
    EXPECT_FALSE(ListedRoom()) << "the last search's row must be gone";

    GameServerManager::It().roomServer->CreateRoom(5);
    // Waits for a new row, so it also shows that the reopened list is searching again.
    JoinListedRoom();
    EXPECT_TRUE(Await([&] { return IsInRoom(); }));
}

TEST_F(RoomPanelsTest, ASilentHostBlocksOnlyTheButtonsAndARefusalReopensTheList) {
    const Shared<PlainSocket> host = PlainSocket::Listen(roomPort);
    player.Tap(panel->SeachRoomBtn);
    Announce("Silent");
    JoinListedRoom();
    Shared<PlainSocket> guest;
    // Once accepted the guest is kept; a further Accept would replace it with nothing.
    ASSERT_TRUE(Await([&] { return guest || (guest = host->Accept()); }));
    EXPECT_FALSE(player.CanReach(panel->CreateRoomBtn) || player.CanReach(panel->SeachRoomBtn));
    EXPECT_TRUE(player.CanReach(panel->Node().Find("View/Window/Close")));

    guest->Write(Framed(LanTest::Refused));
    ASSERT_TRUE(Await([&] { return IsListOpen(); }));
    EXPECT_FALSE(panel->LoadingMask->ActiveSelf() || IsInRoom());
    EXPECT_EQ(Logged("加入房间失败"), 1);
}

} // namespace
