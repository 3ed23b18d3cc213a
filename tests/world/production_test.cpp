/*
 * Checks what buildings produce while nobody collects, and how the player learns of it and
 * collects it. The amount follows from one stored time, the last collection, so most tests move
 * that time back with SetElapsed instead of waiting. The task returned by Check reads it to show
 * or remove the hot key, and the storehouse page pays out through AwardFunc, which starts the
 * count again. Other tests follow the showcase after a first repair, which locks the hero's input
 * for some seconds, and the loads a camp leaves on the ground.
 */
#include <limits>

#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/startup.h"
#include "game/screens/buildings/storehouse_panel.h"
#include "game/screens/minimap/minimap_panel.h"
#include "game/services/reward_ads_button.h"
#include "game/ui/ui_manager.h"
#include "game/world/buildings/resource_building.h"
#include "game/world/camera/map_camera_controller.h"
#include "game/world/gathering/resources_on_ground.h"
#include "game/world/items/items.h"
#include "game/world/paths/guide_line.h"
#include "game/world/squad/team.h"
#include "support/game/village_fixture.h"
#include "support/screenshot.h"

namespace {

constexpr int CollectText = 2313;

/// The lumber camp makes one wood in 8 s, up to 100.
class ProductionTest : public VillageTest {
public:
    // Production has not begun in this save, since no producing building is repaired;
    // StartProducing is the variant where it has. Both wait for the task because Check gives null
    // until it exists.
    void StartWithStorehouse() {
        StartPlaying([] { SaveAsRepaired({Storehouse}); });
        player.WaitFor("the tasks", [] { return bool(Check()); });
    }

    /// The lumber camp has been at work for that long.
    void StartProducing(int seconds) {
        StartPlaying([] {
            SaveAsRepaired({Storehouse, LumberCamp});
            OfflineProduction::Restart();
        });
        player.WaitFor("the tasks", [] { return bool(Check()); });
        SetElapsed(seconds);
    }

    // A negative value puts the last collection in the future.
    static void SetElapsed(int seconds) {
        PlayerDataHelper::SetTimer(OfflineProduction::TimerKey, Utility::CurrentTime() - seconds);
    }

    static Ref<UnlineResourceFulledCheckTask> Check() {
        return GameMamager::It()->GetGameTask<UnlineResourceFulledCheckTask>();
    }

    Ref<UnlineResourceManagerContent> OpenPage() {
        const auto panel = Visit<GameStoreHousePanel>(BuildID::StoreHouse);
        player.Tap(panel->TabControl->TabToggles()[1]);
        RunFrames(3);
        return panel->content2;
    }

    // Counts all buttons under the screen item content, so callers compare with a count taken
    // beforehand.
    static int LikenessCount() {
        return UIManager::It()->screenItemContent->GetComponentsInChildren<Button>().Count();
    }
};

TEST_F(ProductionTest, AnHourAfterTheShowcaseTheHotKeyLeadsToADoubleCollection) {
    StartWithStorehouse();
    SetItemCount("wood", 30);
    SetItemCount("food", 20);
    const int buttons = LikenessCount();
    ApproachRuin(LumberCamp);
    // The two waits sample the showcase: at 4 s it is running with input locked, and by 9 s it has
    // ended and taken its extra button away.
    RunSeconds(4);
    EXPECT_TRUE(ScreenShows(187));
    EXPECT_TRUE(*Hero::LockInput);
    EXPECT_EQ(LikenessCount(), buttons + 1);
    Screenshot("showcase");
    RunSeconds(5);
    EXPECT_FALSE(*Hero::LockInput);
    EXPECT_EQ(LikenessCount(), buttons);
    EXPECT_FALSE(Check()->hotKey);

    RestartPlaying(3600);
    player.WaitFor("the hot key", [] { return Check() && Check()->hotKey; });
    Review("production_hot_key");
    player.Tap(Check()->hotKey);
    player.TapButton(21);
    // The button leads the player to the storehouse by setting the guide line's end there, and the
    // key goes away.
    EXPECT_EQ(PathUIMgr::It()->endPos, BuildingModel::Find(BuildID::StoreHouse)->Position());
    EXPECT_FALSE(Check()->hotKey);

    Review("production", [&] { OpenPage(); });
    const auto page = OpenPage();
    const auto& wood = page->itemdatas.At(Item("wood"));
    EXPECT_EQ(wood.sliderValueT->GetText(), "100/100");
    EXPECT_EQ(wood.sliderFg->GetColor(), Colors::Red);
    EXPECT_EQ(wood.unlockDescT->GetText(), "Repaired:1/2");
    player.WatchVideo(page->awardAdsBtn);
    // An hour would make 450 wood at 8 s each; it is cut to 100 and then doubled. The exact 200
    // also shows that none of the 30 wood from the start is left in the bag.
    EXPECT_EQ(ItemCount("wood"), 200);
    EXPECT_FALSE(PopupPanel::IsAnyOpen());
    EXPECT_LE(OfflineProduction::SecondsSinceCollection(), 1);
}

TEST_F(ProductionTest, ThePageIsLockedUntilTheFirstRepair) {
    StartWithStorehouse();
    const auto page = OpenPage();
    EXPECT_TRUE(ScreenShows(185));
    EXPECT_FALSE(page->Node().ActiveSelf());
    // Tapping the second tab leaves the first one selected.
    EXPECT_EQ(GamePlayer::TopPopup().As<GameStoreHousePanel>()->TabControl->TabIndex(), 0);
    EXPECT_FALSE(OfflineProduction::HasBegun());
}

TEST_F(ProductionTest, ACollectionIsClampedThenDoubledThenTruncated) {
    struct Case {
        int elapsed;
        bool doubled;
        int wood;
    };
    StartProducing(0);
    // At 8 s a piece, 31 s make 3.875, paid as 3. After 5 s there is 0.625, which pays nothing
    // alone but 1 when doubled to 1.25, so the fraction is dropped last. 5000 s stop at 100, and a
    // time in the future counts as zero.
    for (const auto [elapsed, doubled, wood] :
         {Case{31, false, 3}, {5, false, 0}, {5, true, 1}, {5000, false, 100}, {-500, true, 0}}) {
        SetItemCount("wood", 0);
        const auto page = OpenPage();
        // Set after the page has opened, so that the frames spent opening it don't add to the
        // elapsed time.
        SetElapsed(elapsed);
        page->AwardFunc(doubled);
        EXPECT_EQ(ItemCount("wood"), wood) << elapsed;
        EXPECT_EQ(OfflineProduction::SecondsSinceCollection(), 0);
    }

    OpenPage();
    player.TapButton(CollectText);
    EXPECT_EQ(Sent("free_award_unline_resource").Count(), 1);
}

TEST_F(ProductionTest, TheHotKeyShowsOnlyWhileEveryItemIsFull) {
    StartProducing(0);
    RunFrames(2);
    // Calls Tick directly, so the answer doesn't depend on when the task would next run by itself.
    const auto keyAfter = [](int seconds) {
        SetElapsed(seconds);
        Check()->Tick();
        return Check()->hotKey;
    };
    // 799 s make 99.875 wood, just short of the limit of 100.
    EXPECT_FALSE(keyAfter(799));
    const Ref<Button> key = keyAfter(800);
    ASSERT_TRUE(key);

    GameMamager::It()->gameType.SetValue(GameMamager::GameType::Tower);
    // Leaving the world hides the same button rather than destroying it, so the reference taken
    // above stays valid.
    EXPECT_FALSE(key->Node().ActiveSelf());
    GameMamager::It()->gameType.SetValue(GameMamager::GameType::World);
    EXPECT_TRUE(key->Node().ActiveSelf());

    Ruin(BerryHut)->Fixed();
    // The repaired hut adds a second item that fills more slowly: wood is full at 800 s, but the
    // key has to wait for both.
    EXPECT_FALSE(keyAfter(800));
    EXPECT_TRUE(keyAfter(1000));
}

TEST_F(ProductionTest, ACollectionLongerAgoThanTheClockCanSayIsFull) {
    StartProducing(0);
    SetItemCount("wood", 0);
    PlayerDataHelper::SetTimer(OfflineProduction::TimerKey, std::numeric_limits<int>::min());
    // The current time minus the smallest int doesn't fit an int, so the result is held at the
    // largest one instead of wrapping to a negative age.
    EXPECT_EQ(OfflineProduction::SecondsSinceCollection(), std::numeric_limits<int>::max());
    Check()->Tick();
    EXPECT_TRUE(Check()->hotKey);
    OpenPage()->AwardFunc(false);
    EXPECT_EQ(ItemCount("wood"), 100);
}

TEST_F(ProductionTest, LooseResourcesStopAtTheLimitUntilOneIsPickedUp) {
    StartProducing(0);
    const auto camp = Ruin(LumberCamp).As<ResourceBuilding>();
    camp->GenerateMaxCountInMap = 2;
    const auto loads = [&] {
        auto near = FindObjectsOfType<ResourcesOnGround>();
        // Keeps just the loads near this camp, so that those lying elsewhere don't disturb the
        // count.
        std::erase_if(near,
                      [&](const auto& each) { return Distance(each->Position(), camp->Position()) > 8; });
        return near;
    };
    // Time enough for three loads, so a count of two shows the limit at work.
    RunSeconds(3.5 * camp->GenerateCooldown);
    ASSERT_EQ(loads().Count(), 2);
    EXPECT_NEAR(loads().front()->Position().y, 0, 0.1);

    PutHeroAt(loads().front()->Position());
    RunSeconds(1);
    EXPECT_GT(ItemCount("wood"), 0);
    // One step may pick up one load or both, so the number left is read rather than assumed.
    const int left = camp->generatedCountInMap;
    EXPECT_LT(left, 2);
    // Away from the camp the hero can't pick up the new load before it is counted.
    PutHeroAt(Clearing);
    RunSeconds(camp->GenerateCooldown);
    EXPECT_EQ(camp->generatedCountInMap, left + 1);
}

TEST_F(ProductionTest, AMapChangeEndsTheShowcase) {
    StartWithStorehouse();
    const int buttons = LikenessCount();
    // Both moments fall inside the showcase, which is still running at 4 s in the first test. The
    // map change must take away its button, camera data and input lock.
    for (const double after : {1.0, 3.5}) {
        GoToMap("1");
        ResourceBuilding::OnUnlineResourceUnlockAction();
        RunSeconds(after);
        GoToMap("2");
        EXPECT_EQ(LikenessCount(), buttons);
        RunSeconds(1);
        EXPECT_FALSE(MapCameraController::Instance()->currentData);
        EXPECT_FALSE(*Hero::LockInput);
    }
}

TEST_F(ProductionTest, WithoutAStorehouseTheShowcaseStillEndsAndTheHotKeyOpensTheMap) {
    StartWithStorehouse();
    GoToMap("2");
    Ruin(11)->Fixed();
    RunSeconds(4);
    EXPECT_TRUE(ScreenShows(187));
    RunSeconds(5);
    EXPECT_FALSE(*Hero::LockInput);

    SetElapsed(3600);
    RunFrames(2);
    player.Tap(Check()->hotKey);
    player.TapButton(21);
    // With no storehouse on this map to lead to, the same button opens the minimap.
    EXPECT_TRUE(GamePlayer::TopPopup().As<MinimapPanel>());
}

} // namespace
