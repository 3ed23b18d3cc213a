/*
 * Checks when a head-up element that follows a scene object is shown, hidden or held at the screen
 * edge. A fixture starts a game and places a target at the hero, then attaches counting elements
 * to it. The tests move the target, or put a wall before it, let frames run, and read the
 * element's alpha, position and counters. Results are read after frames have run, because the
 * follow system does its work there.
 */
#include "game/ui/head_ui.h"

#include "engine/base/application.h"
#include "engine/camera/camera.h"
#include "engine/content/reflect.h"
#include "engine/physics/collider.h"
#include "engine/ui/canvas.h"
#include "game/core/layer_mgr.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"
#include "support/game/game_fixture.h"

namespace {

class CountingHeadUI final : public HeadUIBase {
public:
    bool IsClaimInScreen() const override { return clamps; }
    void RefreshView() override { ++enters; }
    void OnExitScreen() override { ++exits; }

    bool clamps = false;
    int enters = 0;
    int exits = 0;
};

class HeadUITest : public GameTest {
protected:
    void SetUp() override {
        StartPlaying();
        RunSeconds(3);
        target = SceneObject::Create("Target");
        target->SetPosition(TheHero()->Position());
    }

    Ref<CountingHeadUI> Follow(const std::function<void(CountingHeadUI&)>& prepare = {}) {
        const Ref<SceneObject> object = SceneObject::Create("Head", UIManager::It()->screenItemContent);
        const Ref<CountingHeadUI> head = object->AddComponent<CountingHeadUI>();
        head->CG = object->AddComponent<CanvasGroup>();
        // The settings go in before Init, so they already hold when the element is first judged.
        if (prepare) prepare(*head);
        head->Init(target, {});
        RunFrames();
        return head;
    }

    /// Puts the target where the camera shows it at that pixel, well above the ground.
    void MoveTargetTo(Vec2 pixel, float depth = 15) {
        // A negative depth puts the target behind the camera, which the clamping test relies on.
        target->SetPosition(Camera::Main()->ScreenToWorldPoint({pixel, depth}));
        RunFrames();
    }

    Ref<SceneObject> target;
};

TEST_F(HeadUITest, ShowsNearTheScreenAndHearsOfEachChangeOnce) {
    // A hide distance of 999 keeps the hero's distance from affecting the alpha, leaving the
    // screen position to decide.
    const Ref<CountingHeadUI> head = Follow([](auto& made) { made.hideDistance_withHero = 999; });
    // At the left, -99 still shows and -101 hides, so the margin there is 100 pixels, while -1
    // below the bottom already hides. Two hidden steps in a row must count as one exit.
    const std::pair<Vec2, float> alphaAt[] = {
        {{-99, 400}, 1}, {{-101, 400}, 0}, {{200, -1}, 0}, {{200, 300}, 1}, {{200, 400}, 1}};
    for (const auto& [pixel, alpha] : alphaAt) {
        MoveTargetTo(pixel);
        EXPECT_EQ(head->CG->Alpha(), alpha) << pixel.x << ", " << pixel.y;
    }
    EXPECT_LT(Distance(Vec2(head->Position()), Vec2(200, 400)), 0.5f);
    EXPECT_EQ(head->enters, 2);
    EXPECT_EQ(head->exits, 2) << "one of them at registration";

    // The reference is kept as the map's key, so the entry can still be looked up after its node
    // is gone.
    const Ref<IFollowUI> key = head;
    Destroy(head->Node());
    RunFrames();
    EXPECT_FALSE(UIFollowSystem::It()->followDatas.Contains(key));
}

TEST_F(HeadUITest, HidesFarFromTheHeroAndBehindSolidWalls) {
    target->SetPosition(TheHero()->Position() + 2.f * Axis::Up);
    const Ref<CountingHeadUI> plain = Follow();
    const Ref<CountingHeadUI> seeThrough = Follow([](auto& made) { made.CanNotBeenBlock = true; });
    // The target hangs 2 above the hero, just past this limit of 1.9.
    EXPECT_EQ(Follow([](auto& made) { made.hideDistance_withHero = 1.9f; })->CG->Alpha(), 0);

    const Ref<SceneObject> wall = SceneObject::Create("Wall");
    wall->SetLayer(LayerMgr::map_static());
    wall->SetPosition(Lerp(target->Position(), Camera::Main()->Position(), 0.5f));
    const Ref<BoxCollider> box = wall->AddComponent<BoxCollider>();
    RunFrames();
    EXPECT_EQ(plain->CG->Alpha(), 0);
    EXPECT_EQ(seeThrough->CG->Alpha(), 1);

    // A trigger collider does not block the view, so the plain element returns with the wall still
    // in place.
    box->SetTrigger(true);
    RunFrames();
    EXPECT_EQ(plain->CG->Alpha(), 1);
}

TEST_F(HeadUITest, AClampedOneWaitsAtTheEdge) {
    const Ref<CountingHeadUI> head = Follow([](auto& made) { made.clamps = made.CanNotBeenBlock = true; });
    const Vec2 screen = Application::ScreenSize();
    const Vec2 edge(screen.x - 35, screen.y / 2);
    MoveTargetTo({screen.x + 300, edge.y});
    EXPECT_LT(Distance(Vec2(head->Position()), edge), 0.5f);

    // Behind the camera the projected pixel is no guide, so the element must stay at the edge it
    // reached before.
    MoveTargetTo({0, 0}, -5);
    EXPECT_LT(Distance(Vec2(head->Position()), edge), 0.5f);
    EXPECT_EQ(head->CG->Alpha(), 1);
}

} // namespace

REFLECT(CountingHeadUI, HeadUIBase) {}
