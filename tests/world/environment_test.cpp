/*
 * Lets the running game pass through time, positions and colliders, then checks how the
 * surroundings answer: daylight, the stress effect, oaks, a weighted slab and a decal. The game
 * tests call StartPlaying first, look objects up by type and read their fields after frames or
 * seconds have run. The last two use the plainer RuntimeTest and build their own objects after
 * Start.
 */
#include <filesystem>

#include "engine/camera/camera.h"
#include "engine/physics/collider.h"
#include "engine/render/decal.h"
#include "engine/render/lighting.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/language_config.h"
#include "game/units/hero/hero.h"
#include "game/world/environment/map_screenshot_capture.h"
#include "game/world/environment/relays.h"
#include "game/world/environment/scenery.h"
#include "game/world/environment/weather.h"
#include "support/game/game_fixture.h"
#include "support/screenshot.h"

namespace {

using EnvironmentTest = GameTest;

TEST_F(EnvironmentTest, TheNightRunsFasterDimsTheSunAndEndsExactlyAtMidnight) {
    StartPlaying();
    const Ref<EnvirTimeMgr> clock = FindObjectOfType<EnvirTimeMgr>();
    EXPECT_EQ(clock->currentDayTime, 1800);
    RunSeconds(2);
    const Color noonFog = Atmosphere::Current().fogColor;
    EXPECT_LT(Angle(clock->Forward(), Axis::Down), 1);

    // Sets the clock and returns how far one update moves it, to be compared with the length of a
    // frame.
    const auto advanceFrom = [&](float time) {
        clock->currentDayTime = time;
        RunFrames();
        return clock->currentDayTime - time;
    };
    EXPECT_NEAR(advanceFrom(2700), FrameDuration, 1e-3) << "sunset itself still runs at the day's rate";
    EXPECT_EQ(clock->lightTargetIntesity, 0);
    EXPECT_NEAR(advanceFrom(2701), 10 * FrameDuration, 1e-3);
    // Ten frame lengths carry the clock past 3600 here; the result must be exactly 0, not the
    // remainder beyond midnight.
    advanceFrom(3599.9f);
    EXPECT_EQ(clock->currentDayTime, 0);

    RunSeconds(5);
    EXPECT_LT(clock->SunLight->intensity, 0.01f);
    EXPECT_LT(Atmosphere::Current().fogColor.g, noonFog.g / 2);
    Screenshot("night");
}

TEST_F(EnvironmentTest, StressRisesHoldsAndFalls) {
    StartPlaying();
    const Ref<PostVolume> volume = PostVolumeController::It()->StressVolume;
    EXPECT_EQ(volume->weight, 0);
    PostVolumeController::It()->Stress(2);
    // 1.9 s lies just inside the two seconds asked for and still has full weight; by 2.6 s the
    // fall must be over as well.
    RunSeconds(1.9);
    EXPECT_EQ(volume->weight, 1);
    RunSeconds(0.7);
    EXPECT_EQ(volume->weight, 0);

    PostVolumeController::It()->Stress(1);
    GoToMap("2");
    EXPECT_EQ(PostVolumeController::It()->StressVolume->weight, 0);
}

TEST_F(EnvironmentTest, OnlyTheOakAboveTheHeroTurnsSeeThrough) {
    StartPlaying();
    const List<Ref<TransparentOnEvent>> oaks = FindObjectsOfType<TransparentOnEvent>();
    const auto isSeeThrough = [&](int oak) {
        return oaks[oak]->r->SharedMaterials()[1]->IsKeywordEnabled("_HIDESIDES_ON");
    };
    PutHeroAt(oaks[0]->Position() + Vec3(-3, 0, 3));
    RunSeconds(1);
    EXPECT_TRUE(isSeeThrough(0));
    EXPECT_FALSE(isSeeThrough(1));
    Screenshot("under_the_oak");
    player.WalkTo(oaks[0]->Position() + Vec3(-6, 0, -8));
    EXPECT_FALSE(isSeeThrough(0));
}

TEST_F(EnvironmentTest, TheSlabIsOnWhileSomethingSolidLiesOnIt) {
    StartPlaying();
    const Ref<Switcher> slab = FindObjectOfType<Switcher>();
    std::string switches;
    slab->OnSwitcherOn.Add([&] { switches += '+'; });
    slab->OnSwitcherOff.Add([&] { switches += '-'; });
    EXPECT_FALSE(slab->isOn());

    List<Ref<SceneObject>> weights;
    // Four solid children arrive one by one, yet a single '+' is expected: the event marks the
    // change of state, not each arrival.
    for (int i = 0; i < 4; ++i) {
        weights.push_back(SceneObject::Create("Weight", &slab->Node()));
        weights.back()->AddComponent<BoxCollider>();
        RunFrames();
    }
    EXPECT_TRUE(ScreenShows(2613));
    // Raises the number of colliders discounted as the slab's own. The count stops at three, so 3
    // - 3 leaves no weight although four lie there.
    slab->SelfColliderCount = 3;
    RunFrames();
    EXPECT_EQ(switches, "+-") << "no more than three are counted";
}

TEST_F(EnvironmentTest, TheWeightLeftOnTheSlabHoldsItDownAfterARestart) {
    StartPlaying();
    const Vec3 slab = FindObjectOfType<Switcher>()->Position();
    const Ref<SceneObject> weight = FindObject("Movables")->Find("Weight");
    weight->SetPosition(slab + Axis::Up);
    RunSeconds(31);

    // Nothing puts the weight back after this, so its place has to outlive the restart. The slab
    // is looked up anew in the new run.
    RestartPlaying();
    EXPECT_TRUE(FindObjectOfType<Switcher>()->isOn());
    EXPECT_TRUE(FindObject("Hoard"));
}

TEST_F(EnvironmentTest, TheScorchMarkShowsFromNearbyAndOnTheFloorAlone) {
    StartPlaying();
    const Ref<CandidateFilter> mark = FindObjectOfType<CandidateFilter>();
    EXPECT_FALSE(mark->decal->Enabled());
    mark->Node().SetPosition({});
    // A second collider at the mark's spot, which the decal must leave out of its receivers.
    SceneObject::Create("Stone")->AddComponent<BoxCollider>();
    RunFrames();
    EXPECT_TRUE(mark->decal->Enabled());
    EXPECT_EQ(mark->decal->Receivers(),
              List<Ref<Collider>>{mark->ExclusiveReceiver->GetComponent<Collider>()});
}

using SceneHelpersTest = RuntimeTest;

TEST_F(SceneHelpersTest, ARingRunsBackwardsFromItsAngle) {
    Start();
    const Ref<SceneObject> object = SceneObject::Create("Arc");
    const Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
    const Ref<CircleMeshCreator> arc = object->AddComponent<CircleMeshCreator>();
    arc->angleDegree = 180;
    arc->Segments = 2;
    RunFrames();

    const Mesh& mesh = *renderer->GetMesh();
    // Corners come in pairs, outer then inner, stepping from 180 degrees through 90 to 0, so two
    // segments need three pairs.
    const List<Vec3> corners{{-6, 0, 0}, {-3, 0, 0}, {0, 0, 6}, {0, 0, 3}, {6, 0, 0}, {3, 0, 0}};
    ASSERT_EQ(mesh.Vertices().Count(), corners.Count());
    for (int i = 0; i < corners.Count(); ++i) EXPECT_TRUE(Approximately(mesh.Vertices()[i], corners[i])) << i;
    EXPECT_EQ(mesh.Triangles(), (List<int>{0, 3, 1, 2, 3, 0, 2, 5, 3, 4, 5, 2}));
    // Corner 3 is (0, 0, 3) in a ring 12 across: 0 / 12 + 0.5 = 0.5 and 3 / 12 + 0.5 = 0.75.
    EXPECT_TRUE(Approximately(mesh.Uvs()[3], Vec2(0.5f, 0.75f)));
}

TEST_F(SceneHelpersTest, TheSurveyPictureLandsInTheSaveFolderWithItsCorners) {
    Start();
    const Ref<SceneObject> object = SceneObject::Create("Survey");
    object->SetPosition({0, 10, 0});
    object->SetRotation(Euler(90, 0, 0));
    // Half the view's height. The corners below show a half width of 9, or 16 * 9 / 16; the
    // picture's own 48 by 32 would make it 24.
    object->AddComponent<Camera>()->lens.orthographicSize = 16;
    const Ref<MapScreenshotCapture> survey = object->AddComponent<MapScreenshotCapture>();
    survey->ResolutionX = 48;
    survey->ResolutionY = 32;
    survey->TakeAPhotoAndSave();

    EXPECT_EQ(survey->mTexture.width, 48);
    EXPECT_EQ(std::filesystem::directory_iterator(settings.saveDir + "/截屏")->path().extension(), ".png");
    EXPECT_FALSE(survey->thisCamera()->target);
    EXPECT_EQ(survey->FirstTileUpperLeftConner, "-9 , 0 , 16");
    EXPECT_EQ(survey->LastTileDownRightConner, "9 , 0 , -16");
}

} // namespace
