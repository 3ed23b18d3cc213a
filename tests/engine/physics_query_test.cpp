/*
 * Puts colliders into a running world, or builds shapes by value, and compares what physics
 * queries return with points worked out by hand or by a slower search. The tests on the fixture
 * ask right after adding or changing a collider, mostly without running a frame, so a query has to
 * see the state of that moment. The shape tests need no world and call ColliderShape and
 * GapBetween directly.
 */
#include <gmock/gmock.h>

#include <random>

#include "engine/content/content.h"
#include "engine/physics/geometry.h"
#include "engine/physics_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using PhysicsQueryTest = PhysicsTest;

// Keeps the order of the colliders, so a test that compares names also checks the order in which a
// query gives them.
List<std::string> Names(const List<Ref<Collider>>& colliders) {
    List<std::string> names;
    for (const Ref<Collider>& collider : colliders) names.push_back(collider->Name());
    return names;
}

TEST_F(PhysicsQueryTest, RaysMeetEveryShapeAtItsSurface) {
    // Turned by 45 degrees, the box points an edge at the origin, at z = 10 - √2. A ray 0.5 to the
    // side meets the slanted face 0.5 later, at 10.5 - √2.
    AddBox("Turned", {0, 0, 10}, Vec3(2), Euler(0, 45, 0));
    // The largest scale, taken without its sign, sets the radius: 0.5 * 4 = 2, so the ball's
    // surface begins at x = 8.
    Add<SphereCollider>("Ball", {10, 0, 0})->Node().SetLocalScale({1, -4, 1});
    // Lying along x, the capsule has its straight part up to x = 0.5 and its tip at x = 1. At x =
    // 0.8 a ray meets the round end: 0.3 to the side and 0.4 up from the centre of the cap, hence
    // y = -9.6 and the normal (0.6, 0.8, 0).
    Add<CapsuleCollider>("Log", {0, -10, 0}, Euler(0, 0, 90));

    const struct {
        Ray ray;
        Vec3 point;
        Vec3 normal;
    } cases[] = {
        {{{0.5f, 0, 0}, {0, 0, 3}}, {0.5f, 0, 10.5f - std::sqrt(2.f)}, Normalize(Vec3(1, 0, -1))},
        {{{}, Axis::Right}, {8, 0, 0}, Axis::Left},
        {{{0.4f, 0, 0}, Axis::Down}, {0.4f, -9.5f, 0}, Axis::Up},
        {{{0.8f, 0, 0}, Axis::Down}, {0.8f, -9.6f, 0}, {0.6f, 0.8f, 0}},
    };
    for (const auto& [ray, point, normal] : cases) {
        const std::optional<RaycastHit> hit = Physics::Raycast(ray, INFINITY);
        ASSERT_TRUE(hit);
        EXPECT_TRUE(IsAt(hit->point, point));
        EXPECT_TRUE(IsAt(hit->normal, normal));
        // Distance is in units of the world and not in multiples of the direction, which is 3 long
        // in the first case.
        EXPECT_NEAR(hit->distance, Distance(ray.origin, point), 1e-3);
        EXPECT_FALSE(Physics::Raycast(ray, hit->distance - 0.01f));
        EXPECT_FALSE(Physics::Raycast({hit->point - normal * 0.1f, ray.direction}, 5)) << "from inside";
    }
    // Just past the tip of the log at x = 1, so neither the box around it nor a longer capsule may
    // count.
    EXPECT_FALSE(Physics::Raycast({{1.01f, 0, 0}, Axis::Down}, 100));
    // A ray without a direction hits nothing, even from 0.1 in front of the ball.
    EXPECT_FALSE(Physics::Raycast({{7.9f, 0, 0}, {}}, 100));
}

TEST_F(PhysicsQueryTest, ARayFromACharactersFeetFindsOnlyTheGround) {
    const Ref<BoxCollider> ground = AddGround();
    const Ref<CharacterController> character = AddCharacter({37.3f, 0, -61.7f});
    Walk(character, {}, 0.1f);

    // There is room for more than one hit, so the character's own collider would show up in the
    // count if the ray met it.
    std::array<RaycastHit, 5> hits;
    ASSERT_EQ(Physics::RaycastAll({character->Position(), Axis::Down}, 0.6f, hits), 1);
    EXPECT_EQ(hits[0].collider, ground);
}

TEST_F(PhysicsQueryTest, SphereCastsGiveTheNearestFirstAndCountWhatTheyStartIn) {
    AddBox("Far", {0, 0, 30}, Vec3(2));
    // The near edge is at x = 0.4, within the radius of 0.5. The sphere touches it when its centre
    // is √(0.25 - 0.16) = 0.3 before the face at z = 9, at a distance of 8.7. The edge of
    // "TooWide" is at x = 0.6 and is missed.
    AddBox("Beside", {1.4f, 0, 10}, Vec3(2));
    AddBox("TooWide", {1.6f, 0, 20}, Vec3(2));
    // Its centre is 0.8 from the start, less than the two radii together, so the cast begins
    // inside it. Such a hit has distance 0 and comes first.
    Add<SphereCollider>("Touching", {0, 0, -0.8f});
    const Ray ray{{}, Axis::Forward};

    const List<RaycastHit> hits = Physics::SphereCastAll(ray, 0.5f, 50);
    ASSERT_EQ(hits.Count(), 3);
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_TRUE(IsAt(hits[0].point, {0, 0, -0.3f}));
    EXPECT_NEAR(hits[1].distance, 8.7f, 1e-3);
    EXPECT_TRUE(IsAt(hits[1].point, {0.4f, 0, 9}));
    EXPECT_NEAR(hits[2].distance, 28.5f, 1e-3);

    // With less room than hits, the array must get the nearest ones, not the first that were
    // found.
    std::array<RaycastHit, 2> nearest;
    ASSERT_EQ(Physics::SphereCastAll(ray, 0.5f, 50, nearest), 2);
    EXPECT_EQ(nearest[0].collider->Name(), "Touching");
    EXPECT_EQ(nearest[1].collider->Name(), "Beside");
}

TEST_F(PhysicsQueryTest, QueriesSeeEveryChangeAtOnce) {
    const Ref<SceneObject> arm = SceneObject::Create("Arm");
    const Ref<SphereCollider> fist = Add<SphereCollider>("Fist", {0, 0, 20}, {}, arm);
    const Vec3 swung{20, 0, 0};
    EXPECT_THAT(Physics::OverlapSphere(swung, 1), IsEmpty());

    // Turning the parent carries the fist from z = 20 to x = 20. The old place has to be empty at
    // once as well.
    arm->SetRotation(Euler(0, 90, 0));
    EXPECT_THAT(Names(Physics::OverlapSphere(swung, 1)), ElementsAre("Fist"));
    EXPECT_THAT(Physics::OverlapSphere({0, 0, 20}, 1), IsEmpty());

    fist->Node().SetLayer(Wall);
    EXPECT_THAT(Physics::OverlapSphere(swung, 1, ~LayerMask::Of(Wall)), IsEmpty());
    fist->SetTrigger(true);
    EXPECT_TRUE(Physics::Linecast({}, swung, LayerMask::Of(Wall)));
    EXPECT_FALSE(Physics::Linecast({}, swung, LayerMask::Of(Wall), Triggers::Ignore));

    arm->SetActive(false);
    EXPECT_THAT(Physics::OverlapSphere(swung, 1), IsEmpty());
    // The closest point comes from the shape itself, so it can be asked for while the object is
    // inactive. A point inside the collider is its own closest point.
    EXPECT_TRUE(IsAt(fist->ClosestPoint({}), {19.5f, 0, 0}));
    EXPECT_EQ(fist->ClosestPoint({20.1f, 0, 0}), Vec3(20.1f, 0, 0));
}

TEST_F(PhysicsQueryTest, OverlapsAreExactAndInOrderOfCreationWhereverTheyAre) {
    for (const Vec3 at : {Vec3(0), Vec3(320, 0, -640)}) {
        const Ref<BoxCollider> first = AddBox("First", at + Vec3(3, 0, 3), Vec3(1));
        Add<SphereCollider>("Second", at + Vec3(-3, 0, -3));
        AddBox("Corner", at + Vec3(3, 0, -3), Vec3(1));
        // Switching it off and on may not move it behind the others, as the order is that of
        // creation.
        first->SetEnabled(false);
        first->SetEnabled(true);

        // The long side of the turned box runs along the diagonal through "First" and "Second",
        // and "Corner" lies off it.
        EXPECT_THAT(Names(Physics::OverlapBox(at, {0.5f, 1, 5}, Euler(0, 45, 0))),
                    ElementsAre("First", "Second"));
        // The nearest corners of the boxes are √(2.5² + 2.5²) = 3.54 away, within 3.6. The ball is
        // 4.24 - 0.5 = 3.74 away and stays out, though its bounds alone would reach in.
        EXPECT_THAT(Names(Physics::OverlapSphere(at, 3.6f)), ElementsAre("First", "Corner"));
    }
}

TEST_F(PhysicsQueryTest, ContentDescribesColliders) {
    Quit();
    AddFile("templates/log.json", R"({"scale": [3, 1, 2],
        "CapsuleCollider": {"direction": "X", "radius": 0.25, "center": [0, 1, 0], "isTrigger": true}})");
    Start();
    const Ref<Collider> log = Content::Load<Collider>("templates/log");
    // Along x the half height of 1 is scaled by 3. The radius takes the larger scale across, 0.25
    // * 2 = 0.5, which gives 1.5 above the centre at y = 1.
    EXPECT_TRUE(IsAt(log->WorldBounds().max, {3, 1.5f, 0.5f}));
    // What is loaded is a template and takes no part in queries; its instance does.
    EXPECT_THAT(Physics::OverlapSphere({}, 9), IsEmpty());
    EXPECT_TRUE(Instantiate(log)->IsTrigger());
    EXPECT_THAT(Names(Physics::OverlapSphere({}, 9)), ElementsAre("log"));
}

TEST(ColliderShapeTest, TrianglesCloseTheSurfaceAndFaceOutward) {
    const Vec3 center{1, 2, 3};
    const Quat turn = Euler(20, 30, 40);
    const std::pair<ColliderShape, float> cases[] = {
        {ColliderShape::Box(center, {1, 2, 3}, turn), 48},
        {ColliderShape::Sphere(center, 1), Pi * 4 / 3},
        {ColliderShape::Capsule(center, 1, 4, turn), Pi * 10 / 3}};
    for (const auto& [shape, volume] : cases) {
        const std::vector<Vec3> corners = shape.Triangles();
        float enclosed = 0;
        for (std::size_t i = 0; i < corners.size(); i += 3) {
            // The signed volume of the tetrahedron between the triangle and the origin. Over a
            // closed surface that faces outward these add up to the volume; a triangle that is
            // missing or turned inward makes the sum wrong. Flat triangles cut into round shapes,
            // hence the tolerance of 12%.
            enclosed += Dot(corners[i], Cross(corners[i + 1], corners[i + 2])) / 6;
        }
        EXPECT_NEAR(enclosed, volume, volume * 0.12f);
    }
}

TEST(ColliderShapeTest, GapsAgreeWithASearchAlongTheCapsule) {
    std::mt19937 generator(7);
    const auto draw = [&](float low, float high) {
        return std::uniform_real_distribution(low, high)(generator);
    };
    const auto drawVector = [&](float low, float high) {
        // Braces fix the order of the three draws from left to right, which the arguments of a
        // call in parentheses would not.
        return Vec3{draw(low, high), draw(low, high), draw(low, high)};
    };

    for (int round = 0; round < 600; ++round) {
        // Every third round leaves both shapes unturned, so that parallel axes and faces, which
        // random turns hardly ever give, are covered too.
        const Quat turn = round % 3 == 0 ? Quat() : Euler(drawVector(0, 360));
        const Quat otherTurn = round % 3 == 0 ? Quat() : Euler(drawVector(0, 360));
        const ColliderShape capsule = ColliderShape::Capsule(drawVector(-4, 4), 0.3f, 4, turn);
        const ColliderShape other = round % 2 == 0 ? ColliderShape::Box({}, drawVector(0.1f, 2), otherTurn)
                                                   : ColliderShape::Capsule({}, 0.5f, 5, otherTurn);
        float nearest = INFINITY;
        for (int i = -1000; i <= 1000; ++i) {
            const Vec3 point =
                capsule.center + capsule.ToWorld(capsule.halfExtents * (static_cast<float>(i) / 1000));
            nearest = std::min(nearest, Distance(point, other.ClosestPoint(point)));
        }
        const float gap = physics::GapBetween(capsule, other).distance;
        // The search measures from the axis of the capsule, the gap from its surface, so the
        // radius is added back. Once the axis itself is inside the other shape the search finds 0,
        // and a deeper gap is cut off there.
        EXPECT_NEAR(std::max(gap + capsule.radius, 0.f), nearest, 2e-3) << "round " << round;
    }
}

} // namespace
