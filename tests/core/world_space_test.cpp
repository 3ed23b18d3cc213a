/*
 * Exercises the helpers that work on positions: nearness and closest-object searches, screen
 * clamping and picture scaling, the sliding of walkers, placing and throwing, pooled effects, area
 * damage and flight curves. WorldSpaceTest writes its own small project and templates before it
 * starts the runtime, and its tests place objects from them. AmongEnemiesTest runs on the game's
 * content instead, and the trajectory tests are plain arithmetic without a runtime.
 */
#include "game/core/world_space.h"

#include "engine/content/content.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "game/core/layer_mgr.h"
#include "game/core/object_pool.h"
#include "game/core/trajectories.h"
#include "game/rpg/enums.h"
#include "game/units/damage_data.h"
#include "game/units/enemy/enemy.h"
#include "game/units/hero/hero.h"
#include "support/game/game_fixture.h"

namespace {

testing::AssertionResult Near(Vec3 actual, Vec3 expected) {
    if (Distance(actual, expected) < 0.01f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "it is " << actual.x << ", " << actual.y << ", " << actual.z;
}

class WorldSpaceTest : public RuntimeTest {
public:
    WorldSpaceTest() {
        AddFile("project.json",
                R"({"layers": ["Default", "player", "player_body", "enemy", "enemy_body", "map_static"]})");
        // The ground's box is 2 high and centred at y = -1, so its top lies at y = 0 and reaches 2
        // units from the centre along x and z. The beast has the same box on the enemy layer, so
        // the layer alone tells the two apart.
        AddFile("templates/things.json", R"({"bundle": {
            "ground": {"layer": "map_static", "BoxCollider": {"size": [4, 2, 4], "center": [0, -1, 0]}},
            "beast": {"from": "templates/things/ground", "layer": "enemy"},
            "walker": {"layer": "player",
                       "CharacterController": {"radius": 0.4, "skinWidth": 0.1, "height": 2, "center": [0, 1, 0]}},
            "spark": {},
            "rock": {"RigidBody": {}},
            "eye": {"Camera": {"isMain": true}},
            "screen": {"Canvas": {}, "CanvasScaler": {}, "children": {"Picture": {"Widget": {"size": 10, "position": 50}}}}}})");
        Start();
    }

    static Ref<SceneObject> Template(const std::string& name) {
        return Content::Load<SceneObject>("templates/things/" + name);
    }
    static Ref<SceneObject> Place(const std::string& name, Vec3 at = {}) {
        return Instantiate(Template(name), at, {});
    }

    /// What becomes of the velocity of a walker who stands there, both without gravity.
    static Vec3 Slid(Vec3 feet, Vec3 velocity) {
        const Ref<SceneObject> walker = Place("walker", feet);
        // Slide gets a falling walker, as in play. Taking gravity off the result again lets the
        // tests state sideways speeds only.
        velocity += Physics::Gravity;
        // The tests below show what the last two numbers do: 5 is the speed of the push off
        // another unit, 2 that of slipping over an edge.
        Utility::Slide("walker", feet, walker, velocity, walker->GetComponent<CharacterController>(), false,
                       5, 2);
        // Otherwise this walker's collider would still stand there when the next one is placed on
        // the same spot.
        walker->SetActive(false);
        return velocity - Physics::Gravity;
    }
};

TEST_F(WorldSpaceTest, NearnessIncludesTheHeightLimitButNotTheDistance) {
    // Only the horizontal 1.9 is held against the limit of 2; the full distance would be about
    // 3.55. The height limit of 3 may be reached exactly, whereas the distance of 2 in the next
    // line may not.
    EXPECT_TRUE(Utility::IsNear({}, {1.9f, 3, 0}, 2, 3));
    EXPECT_FALSE(Utility::IsNear({}, {2, 0, 0}, 2, 3));
    EXPECT_FALSE(Utility::IsNear({}, {0, -3.1f, 0}, 2, 3));
}

TEST_F(WorldSpaceTest, TheClosestIsTheFirstOfEqualsAndOnlyContendersAreTested) {
    const auto left = Place("spark", {-2, 0, 0});
    const auto right = Place("spark", {2, 0, 0});
    const auto far = Place("spark", {9, 0, 0});
    const auto outOfRange = Place("spark", {10000, 0, 0});
    const List<Ref<SceneObject>> all{nullptr, left, right, far};

    EXPECT_EQ(Utility::GetClosest(all, {}), left);
    // The search has a limit of its own: an object 10000 away is not found even when it is the
    // only one.
    EXPECT_FALSE(Utility::GetClosest(List<Ref<SceneObject>>{outOfRange}, {}));

    List<Ref<SceneObject>> tested;
    const auto notLeft = [&](Ref<SceneObject> each) {
        tested.push_back(each);
        return each != left;
    };
    EXPECT_EQ(Utility::GetClosest(all, {}, notLeft), right);
    // The condition is asked only about objects nearer than the best so far. Left is asked and
    // refused, right is asked and taken, and far, at 9 against 2, is never asked.
    EXPECT_EQ(tested, (List<Ref<SceneObject>>{left, right}));
    EXPECT_EQ(Utility::GetFurthest(List<Ref<SceneObject>>{left, far, right}, {}, notLeft), far);
}

TEST_F(WorldSpaceTest, OnScreenIgnoresDepthAndNeedsACamera) {
    EXPECT_FALSE(Utility::PosInScreen({0, 0, 5}));
    Place("eye");
    EXPECT_TRUE(Utility::PosInScreen({0, 0, 5}));
    EXPECT_TRUE(Utility::PosInScreen({0, 0, -5}));
    EXPECT_FALSE(Utility::PosInScreen({5, 0, 5}));

    // The screen is 540 by 960. A margin of 100 widens it to x = 640, and the border itself counts
    // as inside.
    EXPECT_TRUE(Utility::ScreenPosInScreen({640, 960}, {100, 0}));
    EXPECT_FALSE(Utility::ScreenPosInScreen({0, -1}, {100, 0}));
    EXPECT_EQ(Utility::ClaimPosInScreen({600, 500, -1}, 10), Vec2(10, 10));
}

TEST_F(WorldSpaceTest, AMarkerOffTheScreenSitsInsideTheEdgeAndPointsOut) {
    // The line from the centre (270, 480) is cut at the true screen edge, and only then is the
    // point moved in by 35. For (810, 680) the offset (540, 200) is halved to reach x = 540,
    // giving (540, 580), and the margin makes that (505, 580).
    const std::pair<Vec3, Vec3> cases[] = {{{270, 2000, 3}, {270, 925, 0}}, {{270, -5, 3}, {270, 35, 0}},
                                           {{0, 480, 3}, {35, 480, 0}},     {{810, 680, 3}, {505, 580, 0}},
                                           {{470, 1440, 3}, {370, 925, 0}}, {{70, -480, 3}, {170, 35, 0}},
                                           {{810, 1430, 3}, {505, 925, 0}}};
    Vec3 position;
    Quat rotation;
    for (const auto& [point, marker] : cases) {
        EXPECT_TRUE(Utility::ClaimPosInScreen_Safe(point, 35, position, rotation));
        EXPECT_TRUE(Near(position, marker));
        EXPECT_TRUE(Near(rotation * Axis::Up, Normalize(Vec3(point.x - 270, point.y - 480, 0))));
    }
    // A point on the screen counts as visible even within 35 of its edge. It is passed through
    // unchanged, with no rotation.
    EXPECT_FALSE(Utility::ClaimPosInScreen_Safe({1, 959, 3}, 35, position, rotation));
    EXPECT_EQ(position, Vec3(1, 959, 3));
    EXPECT_EQ(rotation, Quat());
}

TEST_F(WorldSpaceTest, AFullScreenPictureGrowsAlongTheSideThatTheCanvasDoesNotFollow) {
    const auto screen = Place("screen");
    const auto picture = screen->Child(0);
    // Against 540 by 960, the first size doubles the width alone and the second makes the height
    // 1.5 times as large. The picture takes the larger ratio on every axis and so keeps its shape.
    for (const auto& [size, scale] : {std::pair{Vec2(1080, 960), 2.f}, {Vec2(540, 1440), 1.5f}}) {
        Application::SetScreenSize(size);
        // The canvas needs a frame to take up the new screen size before the picture is measured
        // against it.
        RunFrames();
        Utility::RectTransformAdaptScreen_SameRatioScale(picture);
        EXPECT_TRUE(Near(picture->LocalScale(), Vec3(scale)));
    }
    EXPECT_TRUE(Near(picture->Position(), screen->Position()));

    Utility::ScaleRectTransformAdaptScreen(Place("spark"), Utility::AdaptType::width);
    EXPECT_EQ(Logged("只能用于UI"), 1);
}

TEST_F(WorldSpaceTest, OnGroundAWalkerKeepsItsWayAndAtAnEdgeItSlipsOff) {
    Place("ground");
    EXPECT_TRUE(Near(Slid({0, 0.02f, 0}, {3, 0, 0}), {3, 0, 0}));

    // Only the left ray finds ground there.
    const Vec3 pastTheEdge{2.2f, 0.02f, 0};
    EXPECT_TRUE(Near(Slid(pastTheEdge, {}), {2, 0, 0}));
    // The slip of 2 along x and the walker's own 2 along z are joined and cut back to a speed of
    // 2, about 1.41 on each axis.
    EXPECT_TRUE(Near(Slid(pastTheEdge, {0, 0, 2}), Normalize(Vec3(1, 0, 1)) * 2.f));
}

TEST_F(WorldSpaceTest, AWalkerOnAnotherUnitIsPushedOff) {
    Place("beast");
    // These draws choose the side when the walker moves along x: 0.51 pushes it towards positive z
    // and 0.5 towards negative z.
    Random::Force({0.51f, 0.5f});
    EXPECT_TRUE(Near(Slid({0, 0.02f, 0}, {3, 0, 0}), {0, 0, 5}));
    EXPECT_TRUE(Near(Slid({0, 0.02f, 0}, {3, 0, 0}), {0, 0, -5}));
    // Near a corner the push is 5 on both axes at once and is not shortened to a total of 5.
    EXPECT_TRUE(Near(Slid({1.8f, 0.02f, 1.8f}, {}), {5, 0, 5}));
}

TEST_F(WorldSpaceTest, AWalkerInTheAirDriftsEachWayInTurn) {
    // The direction changes every half second and comes round after two. Starting a quarter second
    // in keeps each check away from the moment of change.
    RunSeconds(0.25);
    for (const Vec3 way : {Axis::Right, Axis::Left, Axis::Back, Axis::Forward, Axis::Right}) {
        EXPECT_TRUE(Near(Slid({0, 50, 0}, {3, 0, 0}), way * 0.2f));
        RunSeconds(0.5);
    }
}

TEST_F(WorldSpaceTest, ThingsArePlacedOnSceneryOnlyAndThrownWithLift) {
    Place("ground");
    Place("beast", {0, 5, 0});
    const auto rock = Place("rock", {1, 20, 1});
    Utility::PlaceTOnGround(rock);
    // The beast's top at y = 5 lies between the rock and the ground, but it is not scenery and is
    // passed over.
    EXPECT_TRUE(Near(rock->Position(), {1, 0, 1}));

    Utility::ThrowRigidTo(rock->GetComponent<RigidBody>(), {0, 101, 0}, {0, 101, 9}, 4);
    EXPECT_TRUE(Near(rock->GetComponent<RigidBody>()->Velocity(), {0, 1, 4}));
    // The throw has moved the rock to its starting point. From a height of 101 no ground is found
    // below, so the rock stays where it is.
    Utility::PlaceTOnGround(rock);
    EXPECT_TRUE(Near(rock->Position(), {0, 101, 0}));

    // Layer numbers wrap at 32: 35 sets bit 3, next to bit 1.
    EXPECT_EQ(LayerMgr::Combine({1, 35}), LayerMask(0b1010));
}

TEST_F(WorldSpaceTest, APooledEffectReturnsOnItsOwnClock) {
    EXPECT_FALSE(Utility::PoolSpawn_AutoRecycle(Ref<SceneObject>(), {}, {}, 2000));
    const auto scaled = Utility::PoolSpawn_AutoRecycle(Template("spark"), {1, 2, 3}, Axis::Right, 2000);
    const auto real = Utility::PoolSpawn_AutoRecycle(Template("spark"), {}, {}, 2000, true);
    // Destroyed before its 100 ms are up, so the timer has to cope with an effect that no longer
    // exists.
    Destroy(Utility::PoolSpawn_AutoRecycle(Template("spark"), {}, {}, 100));
    EXPECT_EQ(scaled->Position(), Vec3(1, 2, 3));
    EXPECT_TRUE(Near(scaled->Forward(), Axis::Right));

    // The lifetime of 2000 ms is 2 real seconds for one effect and 4 for the other, which counts
    // in game time at half speed.
    Time::SetScale(0.5f);
    RunSeconds(2.1);
    EXPECT_TRUE(scaled->ActiveSelf());
    EXPECT_FALSE(real->ActiveSelf());
    RunSeconds(2);
    EXPECT_FALSE(scaled->ActiveSelf());
}

TEST_F(WorldSpaceTest, APooledEffectsTimerSparesItsNextUse) {
    const auto spark = Utility::PoolSpawn_AutoRecycle(Template("spark"), {}, {}, 1000);
    GameobjectPool::It().Recycle("spark", spark);
    // The test means something only if the pool hands out the very same object while the first
    // timer is still running.
    ASSERT_EQ(GameobjectPool::It().Fetch<SceneObject>("spark", Template("spark")), spark);
    spark->SetActive(true);
    RunSeconds(2);
    EXPECT_TRUE(spark->ActiveSelf());
}

class AmongEnemiesTest : public GameTest {
public:
    AmongEnemiesTest() { StartPlaying(); }

    static Ref<Enemy> Spawn(Vec3 at, int hateLevel = 0) {
        const Ref<EnemyObj> raptor = Content::Load<EnemyObj>("assets/enemies/raptor");
        const Ref<Enemy> enemy = Instantiate(raptor->prefab, at, {})->GetComponent<Enemy>();
        enemy->Init(raptor, false);
        // Set after Init, so the test's value stands whatever Init does.
        enemy->HateLevel = hateLevel;
        return enemy;
    }
};

TEST_F(AmongEnemiesTest, HateListsKeepAllThatTie) {
    using Fighters = List<Ref<FightRole>>;
    const Fighters all{Spawn({}, 5), Spawn({}, 2), Spawn({}, 5)};
    EXPECT_EQ(Utility::GetMaxHateList(all), (Fighters{all[0], all[2]}));
    EXPECT_EQ(Utility::GetMinHateList(all), Fighters{all[1]});
    // A level of -2 is too low to be chosen even when nobody else is there.
    EXPECT_EQ(Utility::GetMaxHateList({Spawn({}, -2)}), Fighters());
    EXPECT_FALSE(Utility::GetMinHateList({}));
}

TEST_F(AmongEnemiesTest, ABlastHurtsEachEnemyInItOnce) {
    const Ref<Enemy> inside = Spawn({0, 0, 30});
    const Ref<Enemy> outside = Spawn({0, 0, 38});
    // A second collider on the enemy, and one that belongs to nobody.
    for (const Ref<SceneObject>& parent : {Ref(&inside->Node()), Ref<SceneObject>()}) {
        const Ref<SceneObject> limb = SceneObject::Create("Limb", parent);
        limb->SetPosition({0, 1, 30});
        limb->SetLayer(LayerMgr::enemy_body());
        limb->AddComponent<SphereCollider>();
    }
    const float full = inside->Total(RPG::AttributeType::MaxHp);

    // The sphere meets the enemy's own colliders, the limb attached to it and the loose limb. A
    // loss of exactly 10 shows that the enemy is hurt once and the loose limb is ignored.
    Utility::HurtEnemiesOverlapSphere(TheHero(), {0, 0, 30}, 3, DamageData::TrapDefault(10));
    EXPECT_EQ(inside->currentHealth(), full - 10);
    // A plain number is a share of the maximum health: 0.25 takes a quarter of full, whatever is
    // left.
    Utility::HurtEnemiesOverlapSphere(TheHero(), {0, 0, 30}, 3, 0.25f);
    EXPECT_EQ(inside->currentHealth(), full * 0.75f - 10);
    EXPECT_EQ(outside->currentHealth(), full);
}

using AtlasTest = GameTest;

TEST_F(AtlasTest, HoldsTheKitAndTheIcons) {
    Start();
    EXPECT_TRUE(Utility::GetUISprite("panel"));
    EXPECT_TRUE(Utility::GetUISprite("wood"));
    EXPECT_FALSE(Utility::GetSprite("NoAtlas", "wood"));
}

TEST(Trajectories, AThrowPeaksAboveItsTargetAndLandsBeyondIt) {
    const Vec3 from{0, 0, 0};
    const Vec3 to{0, 15, 5};
    // Two seconds up to 20 m, and one down.
    EXPECT_FLOAT_EQ(PhysicsUtil::GetFlightTime(from, to, -10, 5, 1), 3);
    // Rising to 20 m under a gravity of 10 takes a speed of 20. The flat way is the distance of 5
    // plus 1 beyond, covered in 3 seconds, hence 2.
    EXPECT_TRUE(Near(PhysicsUtil::GetParabolaInitVelocity(from, to, -10, 5, 1), {0, 20, 2}));
    // The positions are stepped, with the speed changed before each move. In steps of one second
    // the speeds are 10, 0 and -10, so the heights are 10, 10 and 0.
    EXPECT_EQ(PhysicsUtil::GetParabolaPositions(from, to, -10, 5, 1, 3),
              (List<Vec3>{from, {0, 10, 2}, {0, 10, 4}, {0, 0, 6}}));

    // The wanted peak of 1 m lies below the start, so there is no upward speed. The fall of 20 m
    // takes 2 seconds, and 8 / 2 = 4.
    EXPECT_TRUE(Near(PhysicsUtil::GetParabolaInitVelocity({0, 20, 0}, {8, 0, 0}, -10, 1, 0), {4, 0, 0}));
    // With no height to gain or lose the flight takes no time, and the result is zero instead of a
    // division by it.
    EXPECT_EQ(PhysicsUtil::GetParabolaInitVelocity(from, {8, 0, 0}, -10, 0, 0), Vec3());
}

TEST(Trajectories, CurvesLeaveOutTheirStart) {
    const Vec3 end{8, 0, 0};
    EXPECT_EQ(BezierUtils::GetBeizerList({}, {0, 8, 0}, end, 2), (List<Vec3>{{2, 4, 0}, end}));
    // The end is the third argument and the second control point the fourth. Halfway, the controls
    // weigh 3/8 each and the end 1/8, which gives (1, 3, 3).
    EXPECT_EQ(BezierUtils::GetBeizerList({}, {0, 8, 0}, end, {0, 0, 8}, 2), (List<Vec3>{{1, 3, 3}, end}));

    // The control point is (3, 7, 0).
    EXPECT_TRUE(Near(Utility::CreatePath({}, {8, 4, 0}, 1)[4], {3.5f, 4.5f, 0}));
    // Equal ends leave no direction to bend away from, yet the path has to stay at the point.
    EXPECT_TRUE(Near(Utility::CreatePath(end, end, 1)[4], end));
}

} // namespace
