/*
 * Drives the minimap as a player would: it is opened from the control panel's button, a transport
 * point or the gate to the other map is tapped, and the outcome is read from the hero's position,
 * the open popups and the time scale. An open map stops game time, and a trip hands over to the
 * loading panel before time runs again. The panel and its items are kept across openings, so
 * references taken at the first opening still serve at a later one.
 */
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "game/core/language_config.h"
#include "game/core/startup.h"
#include "game/screens/hud/building_btn.h"
#include "game/screens/hud/control_panel.h"
#include "game/screens/loading_panel.h"
#include "game/screens/minimap/minimap_items.h"
#include "game/screens/minimap/minimap_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"
#include "game/world/buildings/resource_building.h"
#include "game/world/items/items.h"
#include "support/game/game_fixture.h"
#include "support/game/look.h"

namespace {

class MinimapTest : public GameTest {
public:
    Ref<MinimapPanel> OpenMap() {
        const Ref<BuildingBtn> button = UIManager::It()->GameControllPanel->MapBtn;
        // Switched on by hand, so that the tests don't depend on what the game asks for before it
        // shows the button.
        button->SetActive(true);
        player.TapWhenReachable(button);
        RunFrames();
        // The result is empty if some other popup is on top.
        return player.TopPopup().As<MinimapPanel>();
    }

    // Points count from 1, so Point(1) is the first item found. The index must lie between 1 and
    // the number of items, and the numbering rests on the order in which the lookup returns them.
    static Ref<MiniMap_TransportItem> Point(int index) {
        return FindObjectsOfType<MiniMap_TransportItem>()[index - 1];
    }
};

TEST_F(MinimapTest, OnlyAnOpenedPointTakesTheSquadThere) {
    StartPlaying();
    const Ref<MinimapPanel> map = OpenMap();
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_TRUE(Point(1)->unlockFlag->Node().ActiveSelf());
    EXPECT_FALSE(Point(2)->unlockFlag->Node().ActiveSelf());

    // A point that isn't unlocked answers with a message and leaves the map open.
    player.Tap(Point(2));
    EXPECT_TRUE(ScreenShows(30));
    EXPECT_TRUE(map->Node().ActiveSelf());

    player.Tap(Point(1));
    EXPECT_FALSE(map->Node().ActiveSelf());
    // The hero is put down beside the point, 2 away from its centre, and is there as soon as the
    // tap is done, while the loading panel still has to run.
    EXPECT_NEAR(Distance(Flat(TheHero()->Position()), Vec3(0, 0, 42)), 2, 0.05f);
    // The loading panel is still up after 2.3 seconds and gone after 2.7.
    RunSeconds(2.3);
    EXPECT_TRUE(player.TopPopup().As<LoadingPanel>());
    RunSeconds(0.4);
    EXPECT_FALSE(PopupPanel::IsAnyOpen());
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(MinimapTest, LeadsBackFromTheCanyonAndClosesAtAnyMapChange) {
    StartPlaying();
    GoToMap("2");
    const Ref<MinimapPanel> map = OpenMap();
    player.Tap(Point(1));
    WaitForMap();
    EXPECT_EQ(Startup::CurrentMapName(), "1");
    EXPECT_NEAR(TheHero()->Position().z, 42, 0.1f);

    // The map is opened a second time while already open. If that subscribed it twice and closing
    // unsubscribed it once, a leftover listener would show up in the count below.
    OpenMap()->Open(true);
    Startup::StartGame("2", 0);
    EXPECT_FALSE(map->Node().ActiveSelf());
    WaitForMap();
    int closes = 0;
    // Added after the map has closed, so it counts nothing but a further hide.
    map->OnHideAct.Add([&] { ++closes; });
    GoToMap("1");
    EXPECT_EQ(closes, 0) << "a closed map no longer listens";
}

TEST_F(MinimapTest, StaysWithinReachOnAWideScreen) {
    // The size has to be set before the game starts.
    settings.screenSize = {800, 600};
    StartPlaying();
    const Ref<MinimapPanel> map = OpenMap();
    EXPECT_NEAR(Widget::Of(*map->mapPanel).ScreenRect().Size().x, 800, 0.1f);
    EXPECT_TRUE(player.CanReach(FindObjectOfType<Map1ToMap2ButtonBinding>()));
    player.Tap(map->ExitBtns[0]);
    EXPECT_FALSE(PopupPanel::IsAnyOpen());
}

TEST_F(MinimapTest, ShowsWhatHasBeenUnlockedSinceItWasLastOpen) {
    StartPlaying();
    const Ref<MinimapPanel> map = OpenMap();
    const auto producer = FindObjectOfType<MiniMap_BuildingReourceUI>();
    const auto gate = FindObjectOfType<Map1ToMap2ButtonBinding>();
    int towerPresses = 0;
    UIManager::It()->GameControllPanel->TowerBtn->onClick.Add([&] { ++towerPresses; });
    EXPECT_EQ(producer->CG->Alpha(), 0);
    EXPECT_FALSE(gate->openFlag->Node().ActiveSelf());
    // While the gate is shut, a tap on it closes the map but must not go on to press the tower
    // button.
    player.Tap(gate);
    EXPECT_FALSE(map->Node().ActiveSelf());
    EXPECT_EQ(towerPresses, 0);

    RunSeconds(4);
    // The key is appended in place, without SetValue, and the map is closed meanwhile. The new
    // state therefore has to be read when the map opens.
    PlayerDatas::It().unLineResourceData->Value()->unlockResourceBuildings.push_back(
        producer->resourceBuilding->SaveKey());
    PlayerDatas::It().M1ToM2->SetValue({true, true, true});
    OpenMap();
    EXPECT_EQ(producer->CG->Alpha(), 1);
    EXPECT_EQ(producer->icon->sprite, producer->resourceBuilding->itemObj->Icon);
    EXPECT_TRUE(gate->openFlag->Node().ActiveSelf());
    // Comes before the tap, since tapping the gate ends the view of the map.
    Review("minimap");
    player.Tap(gate);
    EXPECT_EQ(towerPresses, 1);
}

} // namespace
