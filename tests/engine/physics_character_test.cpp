/*
 * Tests how a CharacterController moves among boxes, ramps, stairs, triggers and other characters.
 * Each test starts with a ground at y = 0 and one character at the origin, mostly drives it with
 * Walk and then checks where it is. The expected places follow from its radius of 0.5, its height
 * of 2 and the Skin it keeps from whatever stops it.
 */
#include "engine/physics/geometry.h"
#include "engine/physics_fixture.h"

namespace {

class CharacterTest : public PhysicsTest {
public:
    void SetUp() override {
        // The base class starts the runtime, so this comes before anything is added to the world.
        PhysicsTest::SetUp();
        AddGround();
        character = AddCharacter({});
    }

    /// Rises along +Z from the ground at z = 2.
    static Ref<BoxCollider> AddRamp(float angle) {
        const Quat tilt = Euler(-angle, 0, 0);
        // The ramp is placed by the near edge of its top face: the box's centre lies 10 m along
        // the slope from that edge and 0.5 below the surface.
        return AddBox("Ramp", Vec3(0, 0, 2) + tilt * Vec3(0, -0.5f, 10), {10, 1, 20}, tilt);
    }

    Ref<CharacterController> character;
};

TEST_F(CharacterTest, RestsOneSkinAboveTheGroundFromAboveAndBelow) {
    for (const float height : {3.f, 0.f, -0.9f}) {
        character->Node().SetPosition({0, height, 0});
        Walk(character, {}, 1);
        EXPECT_TRUE(IsAt(character->Position(), {0, Skin, 0})) << height;
        EXPECT_TRUE(character->IsGrounded());
    }
    character->Move(Axis::Up);
    EXPECT_FALSE(character->IsGrounded());
    character->Move(Axis::Down * 0.5f);
    EXPECT_FALSE(character->IsGrounded());

    character->SetEnabled(false);
    character->Move(Axis::Right);
    EXPECT_TRUE(IsAt(character->Position(), {0, Skin + 0.5f, 0}));
}

TEST_F(CharacterTest, SlidesAlongAWallOfManyPiecesAndStopsInTheCorner) {
    for (int i = 0; i < 10; ++i) AddBox("Wall", {i, 1, 1.5f}, {1, 2, 1});
    AddBox("End", {8.5f, 1, 0}, {1, 2, 4});

    Walk(character, {3, 0, 3}, 2);
    // Two seconds at a speed of 3 give the full 6 m along x, so neither the wall nor its joints
    // may slow the slide.
    EXPECT_TRUE(IsAt(character->Position(), {6, Skin, 0.5f - Skin}, 0.02f));
    Walk(character, {3, 0, 3}, 2);
    EXPECT_TRUE(IsAt(character->Position(), {7.5f - Skin, Skin, 0.5f - Skin}));
}

TEST_F(CharacterTest, NeitherADashNorACrowdGetsItThroughAThinWall) {
    AddBox("Pane", {0, 2, 3}, {100, 4, 0.01f});
    for (const float speed : {30.f, 600.f}) {
        Walk(character, {0, 0, speed}, 0.5f);
        EXPECT_TRUE(IsAt(character->Position(), {0, Skin, 2.495f - Skin})) << speed;
    }
    // The press covers z = 0.9 to 2.9 and so swallows the character, with the pane right behind
    // it. Being pushed out must not carry it through the pane.
    AddBox("Press", {0, 1, 1.9f}, {8, 8, 2});
    Walk(character, {}, 1);
    EXPECT_LT(character->Position().z, 2.5f);
}

TEST_F(CharacterTest, ClimbsAStepUpToItsOffsetAtAnySpeed) {
    for (const float height : {0.1f, 0.25f, 0.3f, 0.33f, 0.5f}) {
        const Ref<BoxCollider> step = AddBox("Step", {0, height / 2, 21}, {10, height, 40});
        for (const float speed : {0.5f, 4.f, 30.f}) {
            character->Node().SetPosition({});
            // The time is chosen to cover 3 m at each speed. A step that is too high stops the
            // character at 1 - 0.5 - Skin = 0.42.
            Walk(character, {0, 0, speed}, 3 / speed);
            const bool climbs = height <= 0.3f;
            EXPECT_NEAR(character->Position().y, Skin + (climbs ? height : 0), 2e-3)
                << height << " at " << speed;
            EXPECT_NEAR(character->Position().z, climbs ? 3 : 0.45f, 0.1f) << height << " at " << speed;
        }
        step->SetEnabled(false);
    }
}

TEST_F(CharacterTest, ClimbsStairsAndLowRoundThings) {
    Add<SphereCollider>("Stone", {0, -0.25f, 2});
    for (int i = 0; i < 8; ++i) AddBox("Stair", {0, 0.125f + 0.25f * i, 14 + 0.3f * i}, {4, 0.25f, 20});
    Walk(character, {0, 0, 3}, 3);
    EXPECT_TRUE(IsAt(character->Position(), {0, 2 + Skin, 9}, 0.1f));
}

TEST_F(CharacterTest, WalksAndStandsOnSlopesUpToItsLimit) {
    for (const float angle : {10.f, 30.f, 45.f}) {
        const Ref<BoxCollider> ramp = AddRamp(angle);
        character->Node().SetPosition({});
        Walk(character, {0, 0, 4}, 2);
        // The centre of the body's lower sphere is 0.5 + Skin from the slope at a right angle,
        // hence the cosine. At 45 degrees that is 0.82 straight up, and the feet are 0.5 lower, at
        // 0.32.
        const float lift = (0.5f + Skin) / std::cos(angle * DegToRad) - 0.5f;
        const Vec3 expected{0, 6 * std::tan(angle * DegToRad) + lift, 8};
        EXPECT_TRUE(IsAt(character->Position(), expected, 0.01f)) << angle;
        Walk(character, {}, 2);
        EXPECT_TRUE(IsAt(character->Position(), expected, 0.01f)) << angle;
        EXPECT_TRUE(character->IsGrounded());
        ramp->SetEnabled(false);
    }
}

TEST_F(CharacterTest, CannotClimbASteepSlopeAndSlidesDownIt) {
    AddRamp(55);
    Walk(character, {0, 0, 4}, 2);
    EXPECT_NEAR(character->Position().y, Skin, 2e-3);

    character->Node().SetPosition({0, 8, 6});
    Walk(character, {}, 3);
    EXPECT_NEAR(character->Position().y, Skin, 2e-3);
}

TEST_F(CharacterTest, FallsPastTheSeamsOfAWallAndIsGroundedInACleft) {
    // The wall's face is at z = 0.58, exactly the radius plus Skin away. The character presses
    // against it while falling, and no seam may hold it up.
    for (int i = 0; i < 6; ++i) AddBox("Course", {0, 0.5f + i, 1.08f}, {9, 1, 1});
    character->Node().SetPosition({0, 4, 0});
    Walk(character, Axis::Forward, 1);
    EXPECT_TRUE(IsAt(character->Position(), {0, Skin, 0}));

    // The two lean apart at 65 degrees to the ground, too steep to stand on. Wedged between both,
    // the character still counts as grounded.
    AddBox("Left", {18, 3, 0}, {1, 9, 9}, Euler(0, 0, 25));
    AddBox("Right", {22, 3, 0}, {1, 9, 9}, Euler(0, 0, -25));
    character->Node().SetPosition({20.3f, 6, 0});
    Walk(character, {}, 2);
    EXPECT_GT(character->Position().y, 0.3f);
    EXPECT_TRUE(character->IsGrounded());
}

TEST_F(CharacterTest, IsStoppedByOthersButNotByTriggersIgnoredLayersOrItsOwnLimbs) {
    character->Node().SetLayer(Ghost);
    Add<BoxCollider>("Shield", {0, 1, 0.6f}, {}, character->Node());
    AddBox("Zone", {0, 1, 2}, Vec3(1))->SetTrigger(true);
    AddBox("Wall", {0, 1, 4}, Vec3(1))->Node().SetLayer(Wall);
    // The only thing here that may stop the walk of 12 m, two radii and a Skin before z = 8.
    AddCharacter({0, Skin, 8});

    Walk(character, {0, 0, 4}, 3);
    EXPECT_TRUE(IsAt(character->Position(), {0, Skin, 7 - Skin}));
}

TEST_F(CharacterTest, CharactersSpawnedInOnePlaceStepApart) {
    const Ref<CharacterController> twin = AddCharacter({});
    Walk(twin, {}, 0.1f);
    Walk(character, {}, 0.1f);
    EXPECT_NEAR(Distance(character->Position(), twin->Position()), 1 + Skin, 0.01f);
    EXPECT_NEAR(twin->Position().y, Skin, 2e-3);
}

TEST_F(CharacterTest, NeverSinksIntoRubbleOrGetsStuckInIt) {
    const auto anywhere = [](float reach) {
        return Vec3{Random::Range(-reach, reach), Random::Range(-0.5f, 1.f), Random::Range(-reach, reach)};
    };
    for (int i = 0; i < 120; ++i) {
        const Vec3 place = anywhere(15);
        const Quat turn = Euler(anywhere(180));
        if (i % 3 == 0) {
            Add<CapsuleCollider>("Log", place, turn);
        } else {
            AddBox("Slab", place, {2, 0.05f, 1.5f}, turn);
        }
    }
    character->Node().SetPosition({0, 5, 0});
    Walk(character, {}, 1);

    float travelled = 0;
    for (int leg = 0; leg < 3000; ++leg) {
        const Vec3 from = character->Position();
        // Subtracting part of the position draws the walk back towards the middle. Every fifth leg
        // is a dash of 3 m, the others go 0.4 m.
        Walk(character, Normalize(Flat(anywhere(15) - from * 0.3f)) * (leg % 5 ? 4.f : 30.f), 0.1f);
        travelled += Distance(from, character->Position());
        for (const Ref<Collider>& near : Physics::OverlapSphere(character->Position(), 3)) {
            if (near == character) continue;
            const float gap = physics::GapBetween(character->WorldShape(), near->WorldShape()).distance;
            ASSERT_GT(gap, Skin - 0.005f) << "leg " << leg;
        }
        // In the open, 100 legs would add up to 92 m, so less than 10 m means that it is stuck.
        if (leg % 100 == 99) EXPECT_GT(std::exchange(travelled, 0), 10) << "leg " << leg;
    }
}

} // namespace
