/*
 * Checks path smoothing, steering round an obstacle and the guide line drawn for the player.
 * Smoothing is called directly on a list of points and compared within a small tolerance. For
 * steering, a walker asks for a search with Seek, frames run so that it can finish, and Steer then
 * answers from the path found or with a straight line. The guide line is driven through a real
 * squad scene and judged by its polyline.
 */
#include "engine/render/line_renderer.h"
#include "game/world/paths/guide_line.h"
#include "game/world/paths/pathfinding_system.h"
#include "support/game/squad_fixture.h"
#include "support/screenshot.h"

namespace {

void ExpectPoints(const List<Vec3>& actual, const List<Vec3>& expected) {
    ASSERT_EQ(actual.Count(), expected.Count());
    for (int i = 0; i < actual.Count(); ++i)
        EXPECT_LT(Distance(actual[i], expected[i]), 1e-4f) << "point " << i;
}

TEST(PathSmoothing, CutsThePathUpAndRoundsItsCorners) {
    const List<Vec3> corner{{0, 0, 0}, {4, 0, 0}, {4, 0, 4}};
    // Steps of 3 are measured along the whole path of length 8, at 0, 3, 6 and 8, so the corner
    // itself is dropped and the last piece is shorter.
    ExpectPoints(PathfindingSystem::SmoothSimple(corner, {.uniformLength = true, .maxSegmentLength = 3}),
                 {{0, 0, 0}, {3, 0, 0}, {4, 0, 2}, {4, 0, 4}});
    // Each inner point moves halfway to the middle of its unmoved neighbours: (3, 0, 0) lies
    // between (0, 0, 0) and (4, 0, 2), whose middle is (2, 0, 1), giving (2.5, 0, 0.5). The ends
    // stay put.
    ExpectPoints(PathfindingSystem::SmoothSimple(corner, {true, 3, 0, 0.5f, 1}),
                 {{0, 0, 0}, {2.5f, 0, 0.5f}, {3.75f, 0, 2}, {4, 0, 4}});
    ExpectPoints(PathfindingSystem::SmoothSimple(corner, {.subdivisions = 1}),
                 {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {4, 0, 2}, {4, 0, 4}});
}

/// A yard with a wall between two points.
class SteeringTest : public RuntimeTest {
public:
    static constexpr int Walker = 7;
    static constexpr Vec3 South{1, 0, -5};
    static constexpr Vec3 North{1, 0, 5};

    SteeringTest() {
        AddFile("scenes/yard.json", R"({ "children": {
            "Ground": { "NavigationMesh": {}, "BoxCollider": { "size": [40, 1, 40], "center": [0, -0.5, 0] } },
            "Wall": { "BoxCollider": { "size": [12, 3, 1], "center": [0, 1.5, 0] } }
        } })");
        Start();
        Scenes::LoadNow("yard");
        PathfindingSystem::It();
        RunFrames();
    }

    // Without a path Steer measures the direct line, exactly 10 from z -5 to z 5, so equality
    // tells the two answers apart.
    static bool GoesStraight() { return PathfindingSystem::Steer(Walker, South, North).path_length == 10; }
};

TEST_F(SteeringTest, LeadsRoundTheWallAndKeepsTheWholeLength) {
    PathfindingSystem::Seek(Walker, South, North);
    RunFrames();
    const float route = PathfindingSystem::Steer(Walker, South, North).path_length;
    EXPECT_GT(route, 11);

    Vec3 position = South;
    float widest = 0;
    for (int step = 0; step < 200 && Distance(position, North) > 0.1f; ++step) {
        const auto path = PathfindingSystem::Steer(Walker, position, North);
        // The length stays that of the whole route while the walker advances; it is not what
        // remains.
        if (position.z < 0) EXPECT_EQ(path.path_length, route);
        position += path.current_direction_normalized() * 0.1f;
        widest = std::max(widest, position.x);
    }
    EXPECT_LE(Distance(position, North), 0.1f);
    // The wall ends at x 6 and x -6, and from x 1 the former is nearer.
    EXPECT_GT(widest, 4);
}

TEST_F(SteeringTest, GoesStraightWithoutAPath) {
    PathfindingSystem::Seek(Walker, South, North);
    EXPECT_TRUE(GoesStraight()) << "while the search runs";
    RunFrames();
    EXPECT_FALSE(GoesStraight());

    PathfindingSystem::Seek(Walker, South, North);
    EXPECT_TRUE(GoesStraight()) << "a new search drops the path";
    RunFrames();
    PathfindingSystem::Die(Walker);
    // Death takes effect in a later frame, so the old path still answers here.
    EXPECT_FALSE(GoesStraight());
    RunFrames();
    EXPECT_TRUE(GoesStraight()) << "a frame after its death";
}

using GuideLineTest = SquadTest;

TEST_F(GuideLineTest, ShowsFromTheSecondSearchUntilTheHeroIsNear) {
    StartWith(1);
    const Ref<PathUIMgr> guide = PathUIMgr::It();
    const Vec3 goal = Clearing + Vec3{3, 0, 14};
    guide->seekcooldown = guide->SeekCooldown;
    guide->CreatePath(Clearing, goal, 3);
    RunFrames(5);
    EXPECT_TRUE(guide->polyline->Enabled());
    EXPECT_TRUE(guide->polyline->positions.empty());

    RunSeconds(guide->SeekCooldown);
    ASSERT_FALSE(guide->polyline->positions.empty());
    EXPECT_LT(Distance(guide->polyline->positions.front(), TheHero()->Position() + Vec3{0, 0.4f, 0}), 0.01f);
    EXPECT_LT(Distance(guide->polyline->positions.back(), goal + Vec3{0, 0.4f, 0}), 0.01f);
    Screenshot("squad_guide_line");

    // Stopping at 2.5 brings the hero inside the distance of 3 given to CreatePath, which hides
    // and empties the line.
    player.WalkTo(goal, 2.5f);
    EXPECT_FALSE(guide->polyline->Enabled());
    EXPECT_TRUE(guide->polyline->positions.empty());

    guide->CreatePath(goal, goal, 0);
    EXPECT_EQ(Logged("path is null"), 1);
}

} // namespace
