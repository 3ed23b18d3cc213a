/*
 * Walks the hero through both maps and checks gates, shots, transport points, stories, banners and
 * the ground itself. State comes from two places: the save in PlayerDatas, which outlives
 * RestartPlaying, and the map's objects, which have to be looked up again after a restart or a
 * change of map. Many checks sit just before and just after a moment in a timed sequence, so the
 * waits within a test add up and cannot be changed singly. RemoveEnemies clears a map for tests in
 * which a fight would disturb the walk.
 */
#include "engine/audio/sound.h"
#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/physics/physics.h"
#include "engine/render/world_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/core/language_config.h"
#include "game/core/startup.h"
#include "game/save/player_data_helper.h"
#include "game/screens/hud/control_panel.h"
#include "game/ui/popup_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/enemy/enemy.h"
#include "game/units/enemy/spawners.h"
#include "game/units/hero/hero.h"
#include "game/world/camera/map_camera_controller.h"
#include "game/world/maps/map_gate.h"
#include "game/world/maps/map_title_ui.h"
#include "game/world/maps/stories.h"
#include "game/world/maps/transport_point.h"
#include "support/game/game_fixture.h"
#include "support/game/look.h"
#include "support/screenshot.h"

namespace {

/// The part of the view that the letters of a world text cover, from (0, 0) at the bottom left to (1, 1).
Rect SeenPartOf(const WorldText& words) {
    const Camera& camera = *Camera::Main();
    // The words are taken to face the camera, so their plane is spanned by the camera's own axes,
    // scaled to the size of one letter unit in metres.
    const Vec3 right = camera.Node().Right() * words.Node().WorldScale().x * words.size;
    const Vec3 up = camera.Node().Up() * words.Node().WorldScale().y * words.size;
    // The limits start the wrong way round, so the first corner sets both. Without letters they
    // are returned as they are.
    Vec2 low(std::numeric_limits<float>::max());
    Vec2 high(std::numeric_limits<float>::lowest());
    for (const Letter& letter : words.LaidOut().letters) {
        // A letter reaches from a quarter below its pen to one above it: with the pen at (2, 0)
        // and an advance of 0.5 the corners are (2, -0.25) and (2.5, 1). Two opposite corners are
        // enough, because a plane facing the camera keeps its rectangles upright in the view.
        for (const Vec2 corner : {letter.pen - Vec2(0, 0.25f), letter.pen + Vec2(letter.advance, 1)}) {
            const Vec2 seen(camera.WorldToViewportPoint(words.Position() + right * corner.x + up * corner.y));
            low = glm::min(low, seen);
            high = glm::max(high, seen);
        }
    }
    return {low, high};
}

class MapsTest : public GameTest {
public:
    static void SetGuardiansFallen(bool first, bool second, bool third) {
        PlayerDatas::It().M1ToM2->SetValue({first, second, third});
    }
    // The mere presence of a record for map 2 is the unlock; Contains asks without creating one.
    static bool IsCanyonUnlocked() { return PlayerDatas::It().MapDatas->Contains("2"); }
    /// -1 without a shot.
    static int ShotView() {
        const auto& shot = MapCameraController::Instance()->currentData;
        return shot ? shot->CameraPosIndex : -1;
    }

    void RemoveEnemies() {
        // Spawners go before the enemies, so that nothing can refill the map in between. Hidden
        // enemies are included, since they could still appear later. The frames let the removal
        // take effect.
        for (const auto& point : FindObjectsOfType<FightRoleSpawnPoint>()) Destroy(point);
        for (const auto& spawner : FindObjectsOfType<EnemySpawner>()) Destroy(spawner);
        for (const auto& enemy : FindObjectsOfType<Enemy>(Search::IncludeInactive)) Destroy(&enemy->Node());
        RunFrames();
    }
};

TEST_F(MapsTest, AGuardiansFallShowsItsFireInAFrozenShot) {
    StartPlaying();
    const Ref<Map2_Door_Trigger> gate = FindObjectOfType<Map2_Door_Trigger>();
    SetGuardiansFallen(false, true, false);
    RunSeconds(1.9);
    EXPECT_EQ(ShotView(), -1);
    // Counted from the guardian's fall, the shot is missing at 1.9 s and running at 3.4 s, and the
    // fire is lit by 4.0 s. The hero is still locked at 7.9 s and free at 8.1 s, while RunSeconds
    // goes on despite the time scale of 0.
    RunSeconds(1.5);
    EXPECT_EQ(ShotView(), 4);
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_FALSE(gate->flagView2.unlocked->ActiveSelf());

    RunSeconds(0.6);
    // Only the second guardian has fallen, so the first fire must stay out.
    EXPECT_FALSE(gate->flagView1.unlocked->ActiveSelf());
    EXPECT_TRUE(gate->flagView2.unlocked->ActiveSelf());
    EXPECT_TRUE(ScreenShows(134));
    Screenshot("gate_one_fire");

    RunSeconds(3.9);
    EXPECT_TRUE(*Hero::LockInput);
    RunSeconds(0.2);
    EXPECT_FALSE(*Hero::LockInput);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(IsCanyonUnlocked());
}

TEST_F(MapsTest, TheLastGuardianOpensTheWayToTheCanyonAndBack) {
    // The first two falls belong to the start, so only the third one, set below, can set off the
    // shot.
    StartPlaying([] { SetGuardiansFallen(true, true, false); });
    RemoveEnemies();
    SetGuardiansFallen(true, true, true);
    RunSeconds(4.9);
    EXPECT_FALSE(IsCanyonUnlocked());
    RunSeconds(0.6);
    EXPECT_TRUE(IsCanyonUnlocked());
    EXPECT_EQ(ShotView(), 5);
    EXPECT_EQ(Sound::PlayCount("level_open"), 1);
    EXPECT_EQ(Sent("map_unlock")[0].IntOf("index"), 2);
    EXPECT_TRUE(ScreenShows(112));
    Screenshot("gate_open");
    // The shot locks the hero's input, so walking has to wait until it is over.
    player.WaitFor("the shot's end", [] { return ShotView() < 0; });

    const auto walkInto = [&](const std::string& map, Vec3 direction) {
        // The stick is held until the map's name changes and let go before the wait, so the hero
        // does not walk on in the new map and back into a portal.
        player.HoldStick(direction);
        player.WaitFor("the portal", [&] { return Startup::CurrentMapName() == map; });
        player.ReleaseStick();
        WaitForMap();
    };
    PutHeroAt({0, 0, 153});
    walkInto("2", Axis::Forward);
    Screenshot("canyon_landing");
    walkInto("1", Axis::Back);
    EXPECT_NEAR(TheHero()->Position().z, 100, 1);
}

TEST_F(MapsTest, QuittingBeforeTheGatesShotKeepsTheUnlock) {
    StartPlaying();
    SetGuardiansFallen(true, true, true);
    // The restart comes right after the fall, while the test above sees no unlock before 4.9 s.
    // The unlock therefore has to be made up for without the shot, and no event is sent for it.
    RestartPlaying();
    EXPECT_TRUE(IsCanyonUnlocked());
    EXPECT_TRUE(FindObjectOfType<Map2_Door_Trigger>()->Node().Find("Portal")->ActiveSelf());
    RunSeconds(3);
    EXPECT_EQ(ShotView(), -1);
    EXPECT_TRUE(Sent("map_unlock").empty());
}

TEST_F(MapsTest, TheDoorBesideTheOpenGatePressesTheTowerButton) {
    StartPlaying([] { SetGuardiansFallen(true, true, true); });
    RemoveEnemies();
    int presses = 0;
    UIManager::It()->GameControllPanel->TowerBtn->onClick.Add([&] { ++presses; });
    // Three metres short of the door; the run has to carry the hero into it and may press the
    // button just once.
    PutHeroAt(FindObjectOfType<MapLoadingTrigger>()->Position() + Axis::Back * 3.f);
    player.Run(Axis::Forward, 0.6);
    EXPECT_EQ(presses, 1);
}

TEST_F(MapsTest, AMapChangeDuringTheGatesShotFreesTheHero) {
    StartPlaying();
    SetGuardiansFallen(true, false, false);
    RunSeconds(2.5);
    Startup::StartGame("2", 0);
    RunSeconds(0.3);
    EXPECT_FALSE(*Hero::LockInput);
    // 2.5 + 0.3 + 7 = 9.8 s after the fall, beyond the 8.1 s in which an undisturbed shot ends. A
    // step of the old shot that was still pending would have shown itself by now.
    RunSeconds(7);
    EXPECT_EQ(ShotView(), -1);
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_FALSE(Startup::It()->BanPopupUI);
}

TEST_F(MapsTest, TransportPointsOpenOnceAndAllButTheFirstAreSaved) {
    // Returns a copy read anew at each call, so it can also be used after a restart.
    const auto saved = [] { return *PlayerDataHelper::GetMapData("1").OpenedTransports; };
    StartPlaying();
    RemoveEnemies();
    EXPECT_EQ(saved(), List<int>{1});
    // The second point opens at 6 m from z 100: 106.2 is just outside and 105.8 just inside.
    PutHeroAt({0, 0, 106.2f});
    EXPECT_EQ(saved(), List<int>{1});
    PutHeroAt({0, 0, 105.8f});
    EXPECT_EQ(saved(), (List<int>{1, 2}));
    EXPECT_TRUE(ScreenShows(LanguageConfig::Format(27, 2)));
    // One event for each of points 0, 1 and 2, although point 0 is missing from the saved list.
    // The events are counted across the restart below, which adds one for point 0.
    EXPECT_EQ(Sent("transport_point_open").Count(), 3);

    RestartPlaying();
    for (const auto& point : FindObjectsOfType<TransportPoint>())
        EXPECT_TRUE(point->OpenedEffect->ActiveSelf());
    EXPECT_EQ(saved(), (List<int>{1, 2}));
    EXPECT_EQ(Sent("transport_point_open").Count(), 4) << "only point 0 opens anew";
}

TEST_F(MapsTest, AStoneCanBeReadAgainAndIsRememberedOnce) {
    StartPlaying();
    const auto isMarkedUnread = [] { return FindObject("EldersStone")->Find("Unread")->ActiveSelf(); };
    const Vec3 stone = FindObject("EldersStone")->Position();
    EXPECT_TRUE(isMarkedUnread());

    // The second round shows that a stone already read opens again, while its flag is stored once.
    for (int reading = 0; reading < 2; ++reading) {
        PutHeroAt(stone + Vec3(0, 0, 4));
        player.Run(Axis::Back, 1);
        ASSERT_TRUE(ScreenShows(2604));
        ExpectTextsFit();
        Screenshot("story_stone");
        player.TapButton(75);
        RunSeconds(0.2);
        EXPECT_FALSE(PopupPanel::IsAnyOpen());
    }
    EXPECT_EQ(*PlayerDataHelper::GetMapData("1").MapFlags, List<std::string>{"EldersStone_1"});
    RestartPlaying();
    EXPECT_FALSE(isMarkedUnread());
}

TEST_F(MapsTest, FloatingWordsAppearFadeAfterATouchAndStayGone) {
    StartPlaying();
    RemoveEnemies();
    const auto words = FindObject("RiverWords")->GetComponent<StroyTellingTextInMap>();
    EXPECT_EQ(words->text->color.a, 0);
    PutHeroAt({0, 0, 67});
    EXPECT_EQ(words->text->color.a, 1);

    // Touching the words starts their end: the plain text still stands after 7.5 s, is fading
    // inside effect tags at 9.5 s and is destroyed by 11.1 s.
    player.WalkTo({0, 0, 78});
    RunSeconds(7.5);
    EXPECT_EQ(words->text->text, LanguageConfig::Get(2611));
    RunSeconds(2);
    EXPECT_TRUE(words->text->text.starts_with("<rot><wiggle>"));
    EXPECT_LT(words->text->color.a, 0.5f);
    RunSeconds(1.6);
    EXPECT_FALSE(words);

    // Only the words that were touched are gone for good; the others on the map must still be
    // there.
    RestartPlaying();
    EXPECT_FALSE(FindObject("RiverWords"));
    EXPECT_TRUE(FindObject("BoneyardWords"));
}

TEST_F(MapsTest, FloatingWordsLieWholeOnTheScreenFromWhereverTheHeroTouchesThem) {
    /// How far from the foot of its words the hero may stand and touch them.
    constexpr float TouchReach = 3.7f;
    struct Words {
        std::string map, name;
        /// Where else the hero reads them from, beside the ground around them.
        List<Vec3> alsoFrom;
    };
    const Words everyWords[] = {{"1", "RiverWords", {{4, 0, 83}, {0, 0, 83}, {-4, 0, 83}}},
                                {"1", "BoneyardWords"},
                                {"2", "MountainWords"}};
    // The result is dropped: the call matters for the record of map 2 it leaves in the save, which
    // is what IsCanyonUnlocked looks for.
    StartPlaying([] { PlayerDataHelper::GetMapData("2"); });
    for (const Words& words : everyWords) {
        if (Startup::CurrentMapName() != words.map) GoToMap(words.map);
        RemoveEnemies();
        const auto story = FindObject(words.name)->GetComponent<StroyTellingTextInMap>();
        // Keeps the words from fading while all places and languages are tried. At RiverWords that
        // is 12 places of one second each per language, longer than touched words usually last.
        story->ReadingTime = 1000;
        // Multiplying by (1, 0, 1) drops the height and leaves the point on the ground below the
        // words.
        const Vec3 foot = story->Position() * Vec3(1, 0, 1);
        // The words are not touched from farther away than the places below.
        PutHeroAt(foot + Vec3(TouchReach + 0.3f, 0, 0));
        RunSeconds(0.5);
        EXPECT_FALSE(story->Triggering) << words.name << " is touched from beyond " << TouchReach << " m";
        List<Vec3> places = words.alsoFrom;
        places.push_back(foot);
        for (int eighth = 0; eighth < 8; ++eighth) {
            // Steps of 45 degrees from straight ahead: the eighth numbered 2 gives (3.7, 0, 0).
            const float angle = static_cast<float>(eighth) * std::numbers::pi_v<float> / 4;
            places.push_back(foot + Vec3(std::sin(angle), 0, std::cos(angle)) * TouchReach);
        }
        for (const SystemLanguage language : LanguageConfig::usedLanguages) {
            LanguageConfig::UserSetLanguage(language);
            for (const Vec3 place : places) {
                // Moves the hero there at once; the second that follows lets the camera catch up
                // before the words are measured.
                PutHeroAt(place);
                RunSeconds(1);
                const Rect seen = SeenPartOf(*story->text);
                EXPECT_TRUE(seen.min.x >= 0 && seen.min.y >= 0 && seen.max.x <= 1 && seen.max.y <= 1)
                    << words.name << " \"" << story->text->text << "\" from x " << TheHero()->Position().x
                    << ", z " << TheHero()->Position().z << " covers x " << seen.min.x << " to " << seen.max.x
                    << ", y " << seen.min.y << " to " << seen.max.y;
            }
            PutHeroAt(places[0]);
            player.ClosePopups();
            RunSeconds(1);
            Screenshot(words.name + (language == SystemLanguage::English ? "_en" : "_zh"));
        }
    }
}

TEST_F(MapsTest, TheBannerFitsItsTitleAndTakesTheSubtitleAway) {
    StartPlaying();
    const auto banner = FindObjectOfType<MapTitleUI>(Search::IncludeInactive);
    // Waits until the title shown at the start has gone, so it cannot mix with the one below.
    RunSeconds(6);
    banner->ShowSubTitle("Floor 3");
    banner->Show("A long way from home", 3);
    RunSeconds(1.9);
    EXPECT_EQ(banner->Content->Size().x, banner->Text->Rectangle().Size().x + 40);
    EXPECT_EQ(banner->CG->Alpha(), 1);
    ExpectTextsFit();
    Screenshot("map_title");
    // Shown for 3 s: full at 1.9 s, nearly faded at 2.9 s and switched off at 3.1 s, together with
    // the subtitle, which was given no time of its own.
    RunSeconds(1);
    EXPECT_LT(banner->CG->Alpha(), 0.1f);
    RunSeconds(0.2);
    EXPECT_FALSE(banner->Node().ActiveSelf());
    EXPECT_FALSE(banner->subTitleT->Node().ActiveSelf());
}

TEST_F(MapsTest, TheHeroIsAtHomeInsideTheSphereHoweverHeGotThere) {
    StartPlaying();
    player.WalkTo({0, 0, 31});
    EXPECT_FALSE(TheHero()->AtHome.Value());
    player.WalkTo({0, 0, 35});
    EXPECT_TRUE(TheHero()->AtHome.Value());
    PutHeroAt({0, 0, 40});
    EXPECT_TRUE(TheHero()->AtHome.Value());
    // Sets the position directly, past both walking and PutHeroAt, so the hero's leaving has to be
    // noticed without a step across the border.
    TheHero()->Node().SetPosition({0, 0, 20});
    RunFrames(3);
    EXPECT_FALSE(TheHero()->AtHome.Value());
}

TEST_F(MapsTest, WaterAndCliffsStopTheHeroAndSlopesDoNot) {
    StartPlaying();
    RemoveEnemies();
    struct Walk {
        Vec3 from;
        Vec3 direction;
        Vec3 end;
    };
    // Each walk gives a start, a direction and the place where the obstacle should hold the hero,
    // with 1 m of tolerance. The first stops 2.5 m on, at z 83.5.
    for (const Walk& walk : List<Walk>{
             {{-20, 0, 81}, Axis::Forward, {-20, 0, 83.5f}},
             {{0, 0, -12}, Axis::Back, {0, 0, -14.5f}},
             {{52, 0, 82}, Axis::Right, {54.5f, 0, 82}},
             {{-47, 0, 82}, Axis::Left, {-49.5f, 0, 82}},
             {{0, 0, 154}, Axis::Forward, {0, 0, 157}},
             {{46, 0, 109.5f}, Axis::Forward, {46, 0, 111.5f}},
         }) {
        PutHeroAt(walk.from);
        player.Run(walk.direction, 1.5);
        EXPECT_LT(Distance(TheHero()->Position(), walk.end), 1) << walk.from.x << ", " << walk.from.z;
    }
    // The other way round: a slope up to a height of 2 must not hold him back.
    player.WalkTo({38, 2, 126});
    EXPECT_NEAR(TheHero()->Position().y, 2, 0.2f);
}

// A tyrant that stands at a wall holds its prey several metres inside it.
TEST_F(MapsTest, WhoeverIsLetGoInsideAWallComesOutOnTheMap) {
    StartPlaying();
    struct Wall {
        const char* map;
        Vec3 foot;
        Vec3 outward;
    };
    // The foot is a point on the ground at the wall, and outward points into it, away from the
    // map. Walls are grouped by map, so the map changes only once.
    for (const Wall& wall : List<Wall>{
             {"1", {55, 2, 128}, Axis::Right},
             {"1", {-50, 0, 126}, Axis::Left},
             {"1", {-16, 0, 165}, Axis::Forward},
             {"2", {0, 0, 115}, Axis::Forward},
             {"2", {45, 0, 30}, Axis::Right},
             {"2", {20, 0, -15}, Axis::Back},
         }) {
        if (Startup::CurrentMapName() != wall.map) GoToMap(wall.map);
        RemoveEnemies();
        for (const Vec2 jaws : {Vec2(1.5f, 0.5f), Vec2(1.5f, 4), Vec2(5, 0.5f), Vec2(5, 4)}) {
            // Depth in x and height in y: the last pair at the first wall puts the hero at (60, 6,
            // 128). The position is set directly, so it is up to the game to bring him out.
            TheHero()->Node().SetPosition(wall.foot + wall.outward * jaws.x + Axis::Up * jaws.y);
            RunSeconds(1.5);
            const Vec3 offset = TheHero()->Position() - wall.foot;
            // A negative product means he stands on the map's side of the wall. Sliding along it
            // is allowed, but he must be back at the foot's height.
            EXPECT_TRUE(Dot(offset, wall.outward) < 0 && std::abs(offset.y) < 0.2f)
                << wall.foot.x << ", " << wall.foot.z << " from " << jaws.x << " m deep";
        }
    }
}

TEST_F(MapsTest, TheGroundRoundEveryTransportPointIsClear) {
    StartPlaying();
    for (const char* map : {"1", "2"}) {
        GoToMap(map);
        for (const auto& point : FindObjectsOfType<TransportPoint>()) {
            // Raised by 1.5 m so that the box does not touch the floor itself.
            const Vec3 above = point->Position() + Axis::Up * 1.5f;
            for (const auto& collider :
                 Physics::OverlapBox(above, {2.6f, 1, 2.6f}, {}, LayerMask::Everything(), Triggers::Ignore)) {
                // Colliders that have a carrier may stand here; a solid one without it fails the
                // test and is named by its path.
                EXPECT_TRUE(collider->Carrier()) << collider->Path();
            }
        }
    }
}

} // namespace
