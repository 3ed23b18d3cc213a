/*
 * Tests path searches, the snapping of points to the mesh and the avoidance between walkers, on
 * small maps written as JSON. Load restarts the runtime on a map, then Search asks for a path,
 * lets a frame pass and returns the answer. StepToward only works out a step; the test applies it
 * through a CharacterController or SetPosition. Two tests use Start instead of Load, and their
 * walkers have no map.
 */
#include "engine/navigation/navigation.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/navigation/local_avoidance.h"
#include "engine/navigation/navigation_mesh.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "support/runtime_fixture.h"

namespace {

using testing::ElementsAre;

constexpr std::string_view Field =
    R"("Field": { "position": [0, -0.5, 0], "BoxCollider": { "size": [80, 1, 80] } })";

/// Two banks of 30 by 30 m with a gap from x = -5 to 5.
constexpr std::string_view Banks =
    R"("Bank": { "at": [[-20, -0.5, 0], [20, -0.5, 0]], "BoxCollider": { "size": [30, 1, 30] } })";

class NavigationTest : public RuntimeTest {
protected:
    // Doubled braces belong to the format string; ground and more are arguments and keep single
    // ones. The comma depends on more because JSON allows none at the end.
    Ref<Scene> Load(std::string_view ground, std::string_view more = {}) {
        AddFile("scenes/map.json",
                fmt::format(R"({{ "children": {{ "Mesh": {{ "NavigationMesh": {{}} }}, {}{}{} }} }})", ground,
                            more.empty() ? "" : ",", more));
        Quit();
        Start();
        Scenes::Load("map");
        RunFrames(2);
        return Scenes::Find("map");
    }

    // The answer comes in the next frame, so a copy taken before it would still be Pending.
    PathRequest Search(Vec3 from, Vec3 to) {
        const Shared<PathRequest> request = Navigation::RequestPath(from, to);
        RunFrames();
        return *request;
    }

    static Ref<LocalAvoidance> AddWalker(Vec3 position) {
        const Ref<SceneObject> object = SceneObject::Create("Walker");
        object->SetPosition(position);
        return object->AddComponent<LocalAvoidance>();
    }

    /// Like the game, takes only the direction from the proposal.
    static Vec3 StepToward(LocalAvoidance& walker, Vec3 target) {
        constexpr float Speed = 4;
        walker.SetTarget(target, Speed, Speed);
        // Within the last metre the step shrinks, to a speed of 2 at half a metre, so the walker
        // doesn't overshoot.
        const float length =
            std::min(1.f, Magnitude(Flat(target - walker.Position()))) * Speed * Time::Delta();
        return Normalize(walker.ProposeMove(Time::Delta())) * length;
    }
};

TEST_F(NavigationTest, RequestsEndInOrderInTheNextFrameUnlessReleased) {
    Load(Field);
    Time::SetScale(0);
    List<int> finished;
    const auto request = [&finished](int number) {
        return Navigation::RequestPath({}, {9, 0, 0}, [&finished, number](Shared<PathRequest> path) {
            finished.push_back(number);
            path->Release();
        });
    };
    const Shared<PathRequest> first = request(1);
    Shared<PathRequest> dropped;
    // The queue is 1, this one, 2, 3. Its callback releases 2 before that had its turn and adds 4,
    // which waits for the following frame, and its exception must not keep 3 from being answered.
    Navigation::RequestPath({}, {}, [&](Shared<PathRequest>) {
        dropped->Release();
        request(4);
        throw std::runtime_error("a faulty callback");
    });
    dropped = request(2);
    request(3);
    EXPECT_EQ(first->state, PathState::Pending);

    RunFrames();
    EXPECT_THAT(finished, ElementsAre(1, 3));
    EXPECT_NEAR(first->Length(), 9, 0.01f);
    EXPECT_EQ(TakeFaults().Count(), 1);
    RunFrames();
    EXPECT_THAT(finished, ElementsAre(1, 3, 4));
}

TEST_F(NavigationTest, AWalkerFollowsAShortPathRoundAThinWall) {
    Load(Field, R"("Wall": { "position": [0.1, 1, 0], "BoxCollider": { "size": [0.05, 2, 20] } })");
    const PathRequest path = Search({-10, 0, 0}, {10, 0, 0});
    ASSERT_EQ(path.state, PathState::Complete);
    // A path grazing the wall's end at z = 10 would be about 28.3 m long, under the lower bound of
    // 28.7, so it has to keep some distance.
    EXPECT_NEAR(path.Length(), 29.7f, 1);

    const Ref<LocalAvoidance> walker = AddWalker({-10, 1.1f, 0});
    const Ref<CharacterController> body = walker->Node().AddComponent<CharacterController>();
    for (const Vec3 point : *path.points) {
        ASSERT_TRUE(RunUntil([&] {
            body->Move(StepToward(*walker, point));
            return Magnitude(Flat(point - walker->Position())) < 0.5f;
        }));
    }
}

TEST_F(NavigationTest, OnlySceneryAndWhatARuleAddsIsInTheWay) {
    // Each entry is the JSON of an object near the straight line from start to goal, and whether
    // it bends the path. The box 0.4 high reaches 0.2 above the ground and is walked over. At y =
    // 5 a box of 4 leaves 3 m of headroom, at y = 3 only 1 m. Ignored also covers child objects,
    // and Obstacle makes even a flat trigger count.
    const std::pair<std::string_view, bool> cases[] = {
        {R"("BoxCollider": { "size": 4 })", true},
        {R"("SphereCollider": { "radius": 2 }, "position": [0, 1, 0])", true},
        {R"("CapsuleCollider": { "radius": 0.05, "height": 4 })", true},
        {R"("CapsuleCollider": { "height": 9, "direction": "Z" }, "position": [0, 0.5, 3])", true},
        {R"("BoxCollider": { "size": [4, 0.4, 4] })", false},
        {R"("BoxCollider": { "size": 4 }, "position": [0, 5, 0])", false},
        {R"("BoxCollider": { "size": 4 }, "position": [0, 3, 0])", true},
        {R"("BoxCollider": { "size": 4, "isTrigger": true })", false},
        {R"("BoxCollider": { "size": 4, "enabled": false })", false},
        {R"("BoxCollider": { "size": 4 }, "RigidBody": { "isKinematic": true })", false},
        {R"("CharacterController": {})", false},
        {R"("active": false, "children": { "Part": { "BoxCollider": { "size": 4 } } })", false},
        {R"("NavigationRule": { "role": "Ignored" }, "children": { "Part": { "BoxCollider": { "size": 4 } } })",
         false},
        {R"("NavigationRule": {}, "children": { "Zone": { "BoxCollider": { "size": 4, "isTrigger": true } } })",
         false},
        {R"("NavigationRule": { "role": "Obstacle" }, "BoxCollider": { "size": [4, 0.1, 4], "isTrigger": true })",
         true},
    };
    for (const auto& [thing, isInTheWay] : cases) {
        Load(Field, fmt::format(R"("Thing": {{ {} }})", thing));
        const PathRequest path = Search({-6, 0, 0}, {6, 0, 0});
        ASSERT_EQ(path.state, PathState::Complete) << thing;
        const auto isAside = [](Vec3 point) { return std::abs(point.z) > 0.3f; };
        EXPECT_EQ(std::ranges::any_of(*path.points, isAside), isInTheWay) << thing;
    }
}

TEST_F(NavigationTest, AGapGivesAPartialPathUnlessABridgeIsPlanned) {
    Load(Banks);
    const PathRequest toTheShore = Search({-20, 0, 0}, {20, 0, 0});
    EXPECT_EQ(toTheShore.state, PathState::Partial);
    EXPECT_LT(Distance(toTheShore.points->back(), Vec3(-5, 0, 0)), 1);

    // The deck spans x = -6 to 6 and so overlaps each bank by 1 m. Though inactive, it counts
    // because of its rule, and the barrier would block it if it weren't ignored.
    Load(Banks, R"(
        "Deck": { "active": false, "position": [0, 0, 9], "BoxCollider": { "size": [12, 0.2, 2.5] }, "NavigationRule": {} },
        "Barrier": { "position": [0, 0, 9], "BoxCollider": { "size": 5 }, "NavigationRule": { "role": "Ignored" } })");
    EXPECT_EQ(Search({-20, 0, 0}, {20, 0, 0}).state, PathState::Complete);
}

TEST_F(NavigationTest, APathClimbsAGentleRampAndKeepsToItsSurface) {
    // The ramp is 20 m long, so its lower end goes into the ground: at 20 degrees the top face
    // comes out near x = -1, 4 / tan 20 = 11 m before the plateau.
    const auto climb = [this](float slope) {
        // The ramp's top face meets the plateau's edge at (10, 4, 0).
        const Vec3 center = Vec3(10, 4, 0) + Euler(0, 0, slope) * Vec3(-10, -0.5f, 0);
        Load(Field, fmt::format(R"(
            "Plateau": {{ "position": [20, 2, 0], "BoxCollider": {{ "size": [20, 4, 20] }} }},
            "Ramp": {{ "position": [{}, {}, 0], "rotation": [0, 0, {}], "BoxCollider": {{ "size": [20, 1, 5] }} }})",
                                center.x, center.y, slope));
        return Search({-20, 0, 0}, {25, 4, 0});
    };
    EXPECT_EQ(climb(55).state, PathState::Partial);
    EXPECT_EQ(climb(40).state, PathState::Complete);

    const PathRequest path = climb(20);
    ASSERT_EQ(path.state, PathState::Complete);
    for (int i = 1; i < path.points->Count(); ++i) {
        // Both ends of a segment can be right while the line between them leaves the surface. A
        // single segment from start to goal would have its middle at (2.5, 2, 0), where the ramp
        // is only about 1.3 high.
        const Vec3 between = Lerp((*path.points)[i - 1], (*path.points)[i], 0.5f);
        EXPECT_NEAR(Physics::Raycast({between + Vec3(0, 9, 0), Axis::Down}, 20).value().point.y, between.y,
                    0.35f);
    }
}

TEST_F(NavigationTest, PointsSnapToTheGroundAndNotIntoOrOntoABuilding) {
    const Ref<Scene> map =
        Load(Field, R"("Hut": { "position": [0, 1.25, 0], "BoxCollider": { "size": [8, 2.5, 8] } })");
    EXPECT_LT(Distance(Navigation::NearestPoint({17, 5, 13}).value(), Vec3(17, 0, 13)), 0.01f);
    EXPECT_LT(Distance(Navigation::NearestPoint({90, 0, 0}).value(), Vec3(39.6f, 0, 0)), 0.1f);
    // The point is inside the hut, 1.5 m below the roof and 3.5 m from the wall's face. The roof
    // is nearer, but the ground outside is expected.
    EXPECT_LT(Distance(Navigation::NearestPoint({0.5f, 1, 0}).value(), Vec3(4.4f, 0, 0)), 0.5f);
    EXPECT_EQ(Search({-20, 0, 0}, {0.5f, 1, 0}).state, PathState::Complete);

    // 110 m beyond the field's edge is too far to snap, whereas 50 m was not. NaN has to be
    // refused too.
    for (const Vec3 lost : {Vec3(150, 0, 0), Vec3(NAN)}) {
        EXPECT_FALSE(Navigation::NearestPoint(lost));
        const PathRequest path = Search({}, lost);
        EXPECT_EQ(path.state, PathState::Failed);
        EXPECT_FALSE(path.points);
    }

    Scenes::Unload(map);
    RunFrames(2);
    EXPECT_FALSE(Navigation::HasMesh());
    EXPECT_EQ(Search({}, {9, 0, 0}).state, PathState::Failed);
}

TEST_F(NavigationTest, AWalkerGivesWayOnlyToWhoeverIsInItsWay) {
    Start();
    const Ref<LocalAvoidance> walker = AddWalker({});
    const Ref<LocalAvoidance> other = AddWalker({});
    const auto swerves = [&](Vec3 otherAt) {
        other->Node().SetPosition(otherAt);
        RunFrames(2);
        walker->SetTarget({0, 0, 3}, 4, 2);
        const Vec3 move = walker->ProposeMove(0.1f);
        // A swerve changes the direction but not the length, which is the last argument of
        // SetTarget times the time: 2 * 0.1.
        EXPECT_NEAR(Magnitude(move), 0.2f, 1e-5f);
        EXPECT_EQ(walker->Position(), Vec3());
        return move.x != 0;
    };
    EXPECT_TRUE(swerves({0, 0, 2}));
    EXPECT_FALSE(swerves({0, 0, -1})) << "behind";
    EXPECT_FALSE(swerves({0, 3, 2})) << "overhead";
    EXPECT_FALSE(swerves({0, 0, 3})) << "the target itself";
    EXPECT_FALSE(swerves({0, 0, 4.5f})) << "beyond the target";
    EXPECT_FALSE(swerves({})) << "on the same spot";
    other->SetEnabled(false);
    // The same place made the walker swerve above, so only the disabled component makes the
    // difference.
    EXPECT_FALSE(swerves({0, 0, 2}));
}

TEST_F(NavigationTest, TwoWalkersWhoMeetHeadOnPassWithoutTouching) {
    Start();
    const Ref<LocalAvoidance> west = AddWalker({-6, 0, 0});
    const Ref<LocalAvoidance> east = AddWalker({6, 0, 0});
    // No colliders keep the two apart, so the distance is the work of the avoidance alone, from a
    // start that favours neither side.
    for (int frame = 0; frame < 270; ++frame) {
        RunFrames();
        west->Node().SetPosition(west->Position() + StepToward(*west, {6, 0, 0}));
        east->Node().SetPosition(east->Position() + StepToward(*east, {-6, 0, 0}));
        ASSERT_GT(Distance(west->Position(), east->Position()), 0.9f);
    }
    EXPECT_NEAR(west->Position().x, 6, 0.2f);
}

TEST_F(NavigationTest, TwoCrowdsPassThroughEachOthersRanks) {
    Load(Field);
    List<std::pair<Ref<LocalAvoidance>, Vec3>> walkers;
    for (const float side : {-1.f, 1.f}) {
        for (int i = 0; i < 40; ++i) {
            const int rank = i / 8;
            // Five ranks of eight stand 6 to 14 m from the middle. With goals 20 m across, the
            // rank at 6 ends at -14 and the one at 14 at -6, where the other crowd started.
            const Vec3 start(side * static_cast<float>(6 + 2 * rank), 1.1f, 2 * (i % 8));
            walkers.emplace_back(AddWalker(start), start - Vec3(side * 20, 0, 0));
            walkers.back().first->Node().AddComponent<CharacterController>();
        }
    }
    const auto stepAll = [&walkers] {
        // The count starts anew in each frame, so all 80 have to be at their goals together.
        int arrived = 0;
        for (const auto& [walker, goal] : walkers) {
            walker->GetComponent<CharacterController>()->Move(StepToward(*walker, goal));
            arrived += Magnitude(Flat(goal - walker->Position())) < 0.5f;
        }
        return arrived == walkers.Count();
    };
    EXPECT_TRUE(RunUntil(stepAll, 15));
}

} // namespace
