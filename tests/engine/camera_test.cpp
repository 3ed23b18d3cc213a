/*
 * Checks how a scene camera projects points and how its brain drives it from virtual cameras. The
 * fixture builds one rig in which a mixing camera with two children follows a target group, while
 * a separate shot waits at priority 0. A test changes a target, weight, priority or damping, runs
 * frames, and then reads the pose that the brain has written to the camera. Frames have to run
 * between the change and the check, because the pose is worked out during a frame. Expected
 * positions rest on 60 frames to the second.
 */
#include "engine/camera/camera_brain.h"
#include "engine/content/content.h"
#include "engine/render/render_target.h"
#include "support/runtime_fixture.h"

namespace {

// Compares by distance rather than by component, and returns a result object so that a failure
// prints where the point really was.
testing::AssertionResult IsNear(Vec3 actual, Vec3 expected, float tolerance = 2e-3f) {
    if (Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "it is at " << actual.x << ", " << actual.y << ", " << actual.z;
}

class CamerasTest : public RuntimeTest {
public:
    CamerasTest() {
        // Far starts with the whole weight of the mix, so the camera begins at its offset from
        // Hero, (0, 10, -10). Close stands at (4, 2, -2) with twice the field of view. The null
        // target leaves a free slot in the group that a test fills later.
        AddFile("templates/rig.json", R"({"children": {
            "Camera": {"Camera": {"isMain": true}, "CameraBrain": {"defaultBlend": {"style": "Linear", "time": 1}}},
            "Hero": {},
            "Friend": {},
            "Group": {"TargetGroup": {"targets": ["/Hero", null]}},
            "Views": {"MixingCamera": {}, "children": {
                "Far": {"VirtualCamera": {"follow": "/Group", "lookAt": "/Group", "lens": 40,
                                          "body": {"offset": [0, 10, -10]}}},
                "Close": {"VirtualCamera": {"follow": "/Group", "lookAt": "/Group", "lens": 80, "priority": 500,
                                            "body": {"offset": [4, 2, -2]}}}}},
            "Shot": {"position": [60, 10, -10], "rotation": [45, 90, 0], "VirtualCamera": {"priority": 0}}}})");
        Start();
        rig = Instantiate(Content::Load<SceneObject>("templates/rig"));
        camera = Camera::Main();
        brain = camera->GetComponent<CameraBrain>();
        views = rig->GetComponentInChildren<MixingCamera>();
        group = rig->GetComponentInChildren<TargetGroup>();
        shot = rig->Find("Shot")->GetComponent<VirtualCamera>();
        hero = rig->Find("Hero");
        // Every shot must play while the game is paused.
        Time::SetScale(0);
        // Gives the brain a chance to choose its view and place the camera, so that every test
        // starts from a settled pose.
        RunFrames();
    }

    Ref<SceneObject> rig;
    Ref<SceneObject> hero;
    Ref<Camera> camera;
    Ref<CameraBrain> brain;
    Ref<MixingCamera> views;
    Ref<TargetGroup> group;
    Ref<VirtualCamera> shot;
};

TEST_F(CamerasTest, PointsRaysAndMatricesAgree) {
    // The scale of the camera's own object must not leak into the view matrix; a scale of 3 would
    // shift every projected point.
    camera->Node().SetLocalScale(Vec3(3));
    const Vec3 point{1.5f, 2, 3};
    // An orthographic size of 0 means perspective, so the loop covers both projections.
    for (const float orthographicSize : {0.f, 8.f}) {
        camera->lens.orthographicSize = orthographicSize;
        const Vec3 viewport = camera->WorldToViewportPoint(point);
        const Vec4 clip = camera->ProjectionMatrix() * camera->ViewMatrix() * Vec4(point, 1);
        // Dividing by w gives -1 to 1, and half of that plus 0.5 gives the 0 to 1 of the viewport.
        // Depth is passed through from the viewport point, so x and y are what is compared.
        EXPECT_TRUE(IsNear({Vec2(clip) / clip.w * 0.5f + 0.5f, viewport.z}, viewport));

        const Vec3 screen = camera->WorldToScreenPoint(point);
        EXPECT_TRUE(IsNear(camera->ScreenToWorldPoint(screen), point));
        const Ray ray = camera->ScreenPointToRay(screen);
        EXPECT_TRUE(IsNear(ray.PointAt(Distance(ray.origin, point)), point));
    }
}

TEST_F(CamerasTest, PixelsCountFromTheBottomLeftOfWhatIsDrawnOn) {
    camera->Node().SetPosition({});
    camera->Node().SetRotation({});
    camera->lens.fieldOfView = 90;
    // At 90 degrees the view reaches 10 up at depth 10, which makes 480 / 10 = 48 pixels to the
    // unit: x = 270 + 5 * 48 = 510 and y = 480 + 480 = 960.
    EXPECT_TRUE(IsNear(camera->WorldToScreenPoint({5, 10, 10}), {510, 960, 10}));
    EXPECT_FLOAT_EQ(camera->WorldToScreenPoint({0, 0, -4}).z, -4);

    camera->target = RenderTarget::Create(200, 100);
    // The height of the target now sets the scale, 50 / 10 = 5 pixels to the unit: x = 100 - 100 =
    // 0 and y = 50 - 25 = 25.
    EXPECT_TRUE(IsNear(camera->WorldToScreenPoint({-20, -5, 10}), {0, 25, 10}));

    camera->SetEnabled(false);
    EXPECT_FALSE(Camera::Main());
}

TEST_F(CamerasTest, AMixWeighsItsChildrenAndKeepsTheirTargetInTheMiddle) {
    EXPECT_EQ(brain->ActiveCamera(), views) << "a child's own priority does not count";
    EXPECT_TRUE(IsNear(camera->Position(), {0, 10, -10}));

    // Weights count by their share of the sum, here 0.25 and 0.75: x = 0.75 * 4 = 3, y = 2.5 + 1.5
    // = 4, and the field of view is 10 + 60 = 70.
    views->SetWeight(0, 0.5f);
    views->SetWeight(1, 1.5f);
    RunFrames();
    EXPECT_TRUE(IsNear(camera->Position(), {3, 4, -4}));
    EXPECT_FLOAT_EQ(camera->lens.fieldOfView, 70);
    EXPECT_TRUE(IsNear(camera->Forward(), Normalize(-camera->Position())));

    // With no weight at all there is nothing to divide by, so the last mix stays.
    views->SetWeight(0, 0);
    views->SetWeight(1, 0);
    RunFrames(2);
    EXPECT_TRUE(IsNear(camera->Position(), {3, 4, -4}));
    EXPECT_ANY_THROW(views->SetWeight(2, 1));
}

TEST_F(CamerasTest, ABlendKeepsItsDefinitionAndCanBeTurnedBackWithoutAJump) {
    shot->priority = 100;
    RunFrames(15);
    // The running blend keeps the 1 second it began with: 30 of 60 frames bring x halfway from 0
    // to 60. The new time applies to the next blend.
    brain->defaultBlend.time = 2;
    RunFrames(15);
    EXPECT_EQ(brain->ActiveCamera(), shot);
    EXPECT_TRUE(IsNear(camera->Position(), {30, 10, -10}));
    EXPECT_NEAR(camera->Node().Right().y, 0, 1e-4) << "the horizon stays level";

    shot->priority = 0;
    RunFrames();
    // Turning back starts from the pose reached so far, not from the shot at x = 60. The wide
    // tolerance allows for the movement of the frame just run.
    EXPECT_TRUE(IsNear(camera->Position(), {30, 10, -10}, 1));
    RunFrames(121);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(IsNear(camera->Position(), {0, 10, -10}));
}

TEST_F(CamerasTest, EachStyleOfBlendHasItsOwnPace) {
    using enum BlendDefinition::Style;
    // A quarter of the way, HardIn gives 0.25 cubed = 0.016 and HardOut 1 - 0.75 cubed = 0.578.
    // EaseInOut gives 3 * 0.0625 - 2 * 0.0156 = 0.156, and Custom reads its curve's key at 0.25.
    const std::pair<BlendDefinition::Style, float> sharesAfterAQuarter[] = {
        {EaseInOut, 0.156f}, {EaseIn, 0.297f}, {EaseOut, 0.109f}, {HardIn, 0.016f},
        {HardOut, 0.578f},   {Linear, 0.25f},  {Custom, 0.8f}};
    for (const auto& [style, share] : sharesAfterAQuarter) {
        const BlendDefinition blend{style, 2, {{{0, 0}, {0.25f, 0.8f}, {1, 1}}}};
        EXPECT_EQ(blend.WeightAfter(0), 0);
        EXPECT_NEAR(blend.WeightAfter(0.5f), share, 1e-3);
        EXPECT_NEAR(blend.WeightAfter(1.999f), 1, 2e-3);
    }
}

TEST_F(CamerasTest, ACutIgnoresItsTimeAndADestroyedViewIsLeftSmoothly) {
    brain->defaultBlend = {BlendDefinition::Style::Cut, 5};
    shot->priority = 100;
    RunFrames();
    EXPECT_TRUE(IsNear(camera->Position(), {60, 10, -10}));

    brain->defaultBlend = {BlendDefinition::Style::Linear, 1};
    Destroy(shot->Node());
    // Half of a 1 second blend takes 30 frames, so one of the 31 passes before the camera starts
    // to move. The blend leaves from the last pose of the destroyed view.
    RunFrames(31);
    EXPECT_TRUE(IsNear(camera->Position(), {30, 10, -10}));
}

TEST_F(CamerasTest, DampingWorksOnEachAxisAndIgnoresTheFrameRate) {
    views->Child(0)->body.xDamping = 1;
    hero->SetPosition({100, 0, 100});
    RunFrames(30);
    // A damping of 1 leaves a tenth of the gap after half a second and a hundredth after a whole
    // one, so x is 90 and then 99. The undamped z arrives at once, at 100 - 10.
    EXPECT_TRUE(IsNear(camera->Position(), {90, 10, 90}));
    // Five long frames cover the same half second as the 30 short ones before.
    for (int i = 0; i < 5; ++i) TheRuntime().RunFrame(0.1);
    EXPECT_TRUE(IsNear(camera->Position(), {99, 10, 90}));
}

TEST_F(CamerasTest, TheGazeCanLagBehindItsTarget) {
    views->Child(0)->lookDamping = 1;
    hero->SetPosition({100, 0, 0});
    RunFrames(30);
    EXPECT_TRUE(IsNear(camera->Position(), {100, 10, -10}));
    // The body has arrived, but the point looked at has covered 90 of its 100 units.
    EXPECT_TRUE(IsNear(camera->Forward(), Normalize(Vec3(90, 0, 0) - camera->Position())));
}

TEST_F(CamerasTest, AnOffsetCanTurnWithItsTarget) {
    FollowBody& body = views->Child(0)->body;
    body.turnsWithTarget = true;
    body.yawDamping = 1;
    group->Node().SetRotation(Euler(0, -90, 0));
    RunFrames(30);
    // Nine tenths of the -90 degree turn is -81. The angle is damped, not the position, so the
    // offset keeps its full length on the way round.
    EXPECT_TRUE(IsNear(camera->Position(), Euler(0, -81, 0) * body.offset));
}

TEST_F(CamerasTest, AGroupCentresOnItsTargetsAndStaysPutWhileDisabled) {
    group->targets[1] = {rig->Find("Friend"), 3};
    rig->Find("Friend")->SetPosition({8, 0, 0});
    RunFrames();
    // Hero weighs 1 at x = 0 and Friend 3 at x = 8, so the centre is 24 / 4 = 6.
    EXPECT_TRUE(IsNear(group->Position(), {6, 0, 0}));

    group->SetEnabled(false);
    // While disabled, the group leaves its own position alone, so one set by hand holds and the
    // camera follows it to z = 50 - 10.
    group->Node().SetPosition({0, 0, 50});
    RunFrames();
    EXPECT_TRUE(IsNear(camera->Position(), {0, 10, 40}));

    group->SetEnabled(true);
    RunFrames();
    EXPECT_TRUE(IsNear(camera->Position(), {6, 10, -10}));
}

} // namespace
