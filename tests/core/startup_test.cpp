/*
 * Plays the game from its start through changes of map, with the hero, cameras, panels and saving
 * all running. Most tests call StartPlaying, ask Startup for another map and wait until it is
 * there; those interested in the change itself step through its frames. Settings and added files
 * are put in place before the start that is to use them. Later tests turn to what runs alongside:
 * saving, tasks and the aids of a debug run.
 */
#include "game/core/startup.h"

#include "engine/audio/sound.h"
#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/content/content.h"
#include "engine/platform/preferences.h"
#include "engine/platform/remote_content.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/developer_aids.h"
#include "game/core/game_manager.h"
#include "game/core/remote_maps.h"
#include "game/save/player_data_helper.h"
#include "game/screens/intro.h"
#include "game/screens/loading_panel.h"
#include "game/services/live_op.h"
#include "game/ui/publish_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"
#include "game/units/spells/skill_obj.h"
#include "game/world/camera/camera_rig_controller.h"
#include "game/world/camera/map_camera_controller.h"
#include "game/world/maps/transport_point.h"
#include "support/game/game_fixture.h"

namespace {

class StartUpTest : public GameTest {
public:
    // Looks through the points loaded at the moment and gives an empty reference if none has the
    // index.
    static Ref<TransportPoint> Point(int index) {
        for (const Ref<TransportPoint>& point : FindObjectsOfType<TransportPoint>()) {
            if (point->index == index) return point;
        }
        return {};
    }

    // Height is left out, so a hero standing above or below the place still counts as being there.
    static float HeroDistanceTo(Vec3 place) { return Magnitude(Flat(TheHero()->Position() - place)); }
    static Ref<LoadingPanel> Loading() { return UIManager::It()->LoadPanelPrefab; }
};

TEST_F(StartUpTest, TheFirstStartLeadsThroughTheIntroToTheFirstMap) {
    skipIntro = false;
    Start();
    player.WaitFor("the intro", [] { return FindObjectOfType<FirstStartLoadingContent>().IsSet(); });
    EXPECT_FALSE(UIManager::It()->Node().ActiveSelf());
    // The game's tasks begin meanwhile, with neither a hero nor a map.
    RunSeconds(8);
    const Ref<FirstStartLoadingManager> intro = FindObjectOfType<FirstStartLoadingManager>();
    // The hero may not appear before the last page has been tapped away, so this is checked ahead
    // of each tap.
    for (const Ref<FirstStartLoadingContent>& page : intro->contents) {
        EXPECT_FALSE(TheHero());
        player.TapWhenReachable(page->nextBtn);
    }

    player.WaitFor("the hero", [] { return TheHero().IsSet(); });
    EXPECT_TRUE(Startup::inited());
    // The hero arrives before the map does: at this moment there is no current scene yet.
    EXPECT_FALSE(Startup::CurrentGameScene());
    WaitForMap();
    EXPECT_EQ(Scenes::Active()->Name(), "1");
    EXPECT_LT(HeroDistanceTo(Point(0)->Position()), 0.1f);
    EXPECT_EQ(FindObjectOfType<PlaylistPlayer>()->Current(), "relax");

    player.WalkTo({0, 0, 40});
    // The count of starts is saved data, so a 2 shows that the second start read what the first
    // one stored.
    RestartPlaying();
    EXPECT_EQ(PlayerDatas::It().OpenGameCount->Value(), 2);
}

TEST_F(StartUpTest, ThereAndBackLeavesOneOfEverything) {
    StartPlaying();
    const Ref<Hero> hero = TheHero();
    GoToMap("2");
    EXPECT_FALSE(Scenes::Find("1"));
    // The second argument is the index of the point to arrive at.
    GoToMap("1", 1);

    EXPECT_LT(HeroDistanceTo(Point(1)->Position()), 1);
    EXPECT_FALSE(Scenes::Find("2"));
    // It must be the same hero as before and not a new one; the old map, by contrast, is gone
    // after each change.
    EXPECT_EQ(FindObjectsOfType<Hero>(), List<Ref<Hero>>{hero});
    EXPECT_EQ(FindObjectsOfType<MapCommonIni>().Count(), 1);
    EXPECT_EQ(FindObjectsOfType<CameraRigController>().Count(), 1);
    EXPECT_EQ(FindObjectsOfType<AudioListener>().Count(), 1);
    // A single camera rig is not enough: it also has to follow the hero that is still there.
    EXPECT_EQ(CameraRigController::Instance()->heroMoveTargetGroup->targets[0].target, hero->CameraCenter);
}

TEST_F(StartUpTest, AMapChangeIsAnnouncedAndItsBarOnlyRises) {
    StartPlaying();
    List<std::string> heard;
    const auto listen = [&](Event<>& event, std::string name) {
        // Notes the map's name at the moment of the event and whether a popup lay over the screen.
        event.Add([&heard, name] {
            heard.push_back(name + " " + Startup::CurrentMapName() +
                            (PopupPanel::IsAnyOpen() ? " covered" : ""));
        });
    };
    listen(GameMamager::It()->OnStartGame, "start");
    listen(Startup::OnMapChangeBegan(), "began");
    listen(Startup::OnMapChangeFinish(), "finished");

    const Task change = Startup::StartGame("2", 0);
    // The map is entered in the saved data as soon as the change is asked for, before a frame has
    // run.
    EXPECT_TRUE(PlayerDatas::It().MapDatas->Contains("2"));
    float shown = 0;
    // Looks at the bar once a frame while the change runs; the last value seen must be full.
    for (; change.IsRunning(); RunFrames()) {
        ASSERT_GE(Loading()->sliderFg->FillAmount(), shown);
        shown = Loading()->sliderFg->FillAmount();
    }
    EXPECT_EQ(shown, 1);
    // The name switches between began and finished. The loading panel is not up yet at the start
    // event, but covers both others.
    EXPECT_EQ(heard, (List<std::string>{"start 1", "began 1 covered", "finished 2 covered"}));
    // The change goes on for about 1.5 seconds after the map has counted as loaded.
    EXPECT_NEAR(Startup::TimeSinceCurrentMapLoaded(), 1.5, 0.06);
}

TEST_F(StartUpTest, PlayOnANewMapBeginsWithTheStickAndNoPopup) {
    StartPlaying();
    // The stick is held from before the change until after it. That does not count as beginning to
    // play; it has to be let go and pushed again.
    player.HoldStick(Axis::Forward);
    Startup::StartGame("2", 0);
    WaitForMap();
    RunSeconds(1);
    EXPECT_FALSE(Startup::inited());

    player.ReleaseStick();
    // Lets touches pass through the popup to the stick. The hero can then move, which leaves the
    // open popup as the one thing holding the start of play back.
    UIManager::It()->ShowPublishPanel("Halt")->Node().GetOrAddComponent<CanvasGroup>()->blocksPointers =
        false;
    player.HoldStick(Axis::Forward);
    RunFrames(2);
    ASSERT_TRUE(TheHero()->IsMoving());
    EXPECT_FALSE(Startup::inited());

    PopupPanel::CloseStackPanel();
    RunFrames();
    EXPECT_TRUE(Startup::inited());
}

TEST_F(StartUpTest, TheHeroLandsAtAGivenPoseOrElseAtAPointThatExists) {
    StartPlaying();
    // A given place wins over the point. A turn of 90 degrees about the vertical makes forward
    // point to the right.
    Startup::StartGame("2", 0, {2, 0, 3}, Euler(0, 90, 0));
    WaitForMap();
    EXPECT_LT(HeroDistanceTo({2, 0, 3}), 0.1f);
    EXPECT_LT(Angle(TheHero()->Forward(), Axis::Right), 1);

    // Without a place the given rotation is dropped as well: the hero takes both place and
    // rotation from point 0, which stands in for the unknown 77.
    Startup::StartGame("1", 77, {}, Euler(0, 90, 0));
    WaitForMap();
    EXPECT_EQ(Logged("no transport point 77"), 1);
    EXPECT_LT(HeroDistanceTo(Point(0)->Position()), 0.1f);
    EXPECT_LT(Angle(TheHero()->Rotation(), Point(0)->Rotation()), 1);

    Startup::TeamTransport(77);
    EXPECT_LT(HeroDistanceTo(Point(0)->Position()), 0.1f);
    Startup::TeamTransport(1);
    // Unlike a change of map, this sets the hero down 2 units from the point and facing it.
    EXPECT_NEAR(HeroDistanceTo(Point(1)->Position()), 2, 0.01);
    EXPECT_LT(Angle(TheHero()->Forward(), Flat(Point(1)->Position() - TheHero()->Position())), 1);
}

// The button's content names the function and its arguments as data. Raising the click must
// convert them and reach the same change as a call from code.
TEST_F(StartUpTest, ContentCanWireAMapChange) {
    AddFile("templates/shortcut.json",
            R"({"Button": {"onClick": [{"call": "Startup.StartGame", "with": ["2", 1]}]}})");
    StartPlaying();
    Instantiate(Content::Load<Button>("templates/shortcut"))->onClick.Raise();
    WaitForMap();
    EXPECT_EQ(Startup::CurrentGameScene()->Name(), "2");
    EXPECT_LT(HeroDistanceTo(Point(1)->Position()), 0.1f);
}

TEST_F(StartUpTest, TheEmptyNameDownloadsAMapThatTakesTheLastCamera) {
    StartPlaying();
    Startup::StartGame("", 0);
    // The download must be caught while it runs, since its text is checked on the loading panel.
    player.WaitFor("the download", [] { return ContainsText(Loading()->downloadText->GetText(), "M/"); });
    EXPECT_TRUE(Loading()->downloadText->Node().ActiveInHierarchy());
    WaitForMap();

    EXPECT_EQ(Sent("download_map_start").Count(), 1);
    EXPECT_EQ(SentTexts("download_map_finish", "map_name"), List<std::string>{""});
    EXPECT_EQ(Scenes::Active(), Startup::CurrentGameScene());
    const auto cameras =
        GameMamager::It()->PrefabList->Get_ScriptableObject("CameraConfig").As<MapCameraConfig>();
    // The map has no camera of its own in the list and takes the last entry, so the order of that
    // list matters.
    EXPECT_EQ(CameraRigController::Instance()->Node().Root()->Name(), cameras->Map_Camera_Map.back()->Name());

    // The second visit uses what was downloaded, so the number of finish reports stays at 1.
    GoToMap("");
    EXPECT_EQ(Sent("download_map_finish").Count(), 1) << "the map is at hand by now";
}

// The player is not left between maps: the change ends on the first map, and no finish is
// reported.
TEST_F(StartUpTest, AFailedDownloadLeadsBackToTheFirstMap) {
    StartPlaying();
    RemoteContent::FailNextDownload();
    GoToMap("");
    EXPECT_EQ(Startup::CurrentMapName(), "1");
    EXPECT_TRUE(Sent("download_map_finish").empty());
}

TEST_F(StartUpTest, ADownloadAheadOfTimeReportsItsProgressOnce) {
    settings.loadFirstScene = false;
    Start();
    List<float> fractions;
    // The first round downloads and reports fractions that do not fall. The second finds the map
    // at hand and reports none, yet it completes too, which makes two log entries.
    for (int round = 0; round < 2; ++round) {
        fractions.clear();
        const Task update =
            RemoteAssetDownloader::UpdateResource("", [&](float f) { fractions.push_back(f); });
        ASSERT_TRUE(RunUntil([&] { return !update.IsRunning(); }));
        EXPECT_EQ(fractions.empty(), round == 1);
        EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
    }
    EXPECT_EQ(Logged("下载完成："), 2);
}

TEST_F(StartUpTest, WhatTheTickChangesIsSavedInThatFrameEvenIfItFails) {
    StartPlaying();
    // The change comes before the throw, so the save has to happen although the tick does not
    // return normally.
    const Token handler = Startup::It()->GameTickAct.Add([] {
        PlayerDataHelper::SetTimer("Ticked", 7);
        throw std::runtime_error("broken tick");
    });
    RunFrames();
    // Removed after one frame, so there is exactly one fault to take.
    Startup::It()->GameTickAct.Remove(handler);
    EXPECT_TRUE(ContainsText(Preferences::GetString("GameSaveData-timer"), R"("Ticked":7)"));
    EXPECT_EQ(TakeFaults().Count(), 1);
}

TEST_F(StartUpTest, SavingThatFailsIsToldWhenItBeginsAndOnceAMinuteAtMost) {
    constexpr int SavingFailsText = 1600;
    StartPlaying();
    const auto failFromNow = [this](int timer) {
        // The number is far larger than the flushes of this test, so saving keeps failing until it
        // is set back to 0. The timer gives the game something to save.
        Preferences::FailNextFlushes(1'000'000);
        PlayerDataHelper::SetTimer("Unsaved", timer);
        RunFrames();
    };
    failFromNow(1);
    EXPECT_TRUE(ScreenShows(SavingFailsText));
    // Told at 0 seconds, the message is gone by 59 and back at 60.1, since the failure goes on.
    RunSeconds(59);
    EXPECT_FALSE(ScreenShows(SavingFailsText));
    RunSeconds(1.1);
    EXPECT_TRUE(ScreenShows(SavingFailsText));

    Preferences::FailNextFlushes(0);
    RunSeconds(10);
    EXPECT_FALSE(ScreenShows(SavingFailsText));
    EXPECT_EQ(Preferences::FlushFailure(), "");
    // Failing again within the minute is told when the minute is up.
    failFromNow(2);
    // By now about 10 of the 60 seconds since the last message have passed. Another 50.5 bring it
    // past the minute, and the held back message appears.
    EXPECT_FALSE(ScreenShows(SavingFailsText));
    RunSeconds(50.5);
    EXPECT_TRUE(ScreenShows(SavingFailsText));
    // The log counts the times that failing began, which is two, while the player was told three
    // times.
    EXPECT_EQ(Logged("could not be stored"), 2);
}

TEST_F(StartUpTest, TheTasksBeginAfterThreeSecondsAndAreFoundByTheirExactClass) {
    StartPlaying();
    const Ref<GameMamager> manager = GameMamager::It();
    EXPECT_TRUE(manager->GameTasks.empty());
    player.WaitFor("the tasks", [&] { return !manager->GameTasks.empty(); });
    // The three seconds are measured in game time.
    EXPECT_NEAR(Time::Game(), 3, 0.05);
    EXPECT_EQ(manager->GetGameTask<LiveOpTask>()->Node().Parent(), &manager->Node());
    // Tasks are there, but asking for their general class finds none: the lookup wants the exact
    // class and does not accept a derived one.
    EXPECT_FALSE(manager->GetGameTask<GameTask>());

    EXPECT_EQ(manager->TimeToFood(45).obj->saveKey, "food");
    // One unit of time is worth one food, so 45 gives 45.
    EXPECT_EQ(manager->TimeToFood(45).count, 45);
}

TEST_F(StartUpTest, ARegistryWithoutCamerasIsAMistakeInTheContent) {
    // Takes the place of the game's own camera list with one that has no entries. The mistake must
    // show at the start and not when a map first needs a camera.
    AddFile("assets/maps/CameraConfig.json", R"({"class": "MapCameraConfig"})");
    EXPECT_THROW(Start(), ContentError);
}

TEST_F(StartUpTest, OnlyADebugRunCanCheatAndQuittingAtOnceLosesNothing) {
    settings.debug = true;
    StartPlaying();
    EXPECT_TRUE(FindObjectOfType<showFPS>()->m_text->GetText().starts_with("FPS: "));
    const int keys = ItemCount("tower_key");
    const Ref<SkillObj> spell = GameMamager::It()->PrefabList->SkillObjs[3];
    const int spells = spell->GetSaveCount();
    // The one click gives 10 of the spell, 999 of the items checked below, and a further 10 keys
    // and 9999 ships.
    FindObjectOfType<CheatMgr>()->GetComponent<Button>()->onClick.Raise();
    EXPECT_EQ(spell->GetSaveCount(), spells + 10);
    // No frame runs between the changes and the restart, so quitting itself has to store them.
    Preferences::SetInt("plain", 5);

    settings.debug = false;
    RestartPlaying();
    EXPECT_EQ(ItemCount("wood"), 999);
    EXPECT_EQ(ItemCount("tower_key"), keys + 999 + 10);
    EXPECT_EQ(ItemCount("equipment_ship"), 999 + 9999);
    EXPECT_EQ(Preferences::GetInt("plain"), 5);
    // Inactive objects are searched too: without debug these aids must be absent, not merely
    // hidden.
    EXPECT_FALSE(FindObjectOfType<CheatMgr>(Search::IncludeInactive));
    EXPECT_FALSE(FindObjectOfType<showFPS>(Search::IncludeInactive));
}

} // namespace
