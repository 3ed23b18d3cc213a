/*
 * Tests which contacts are reported to the listeners on both sides, and how rigid bodies fall,
 * collide, sleep and wake. ContactLog turns each callback into a line such as "enter Zone", and
 * the tests compare these lines after a number of physics steps. Contacts are worked out in the
 * steps, so a change to the world is followed by RunSteps before the log is read. The last test
 * plays a whole scene twice and compares the results.
 */
#include <gmock/gmock.h>

#include "engine/content/reflect.h"
#include "engine/physics_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Notes every contact of its object.
class ContactLog : public Component {
public:
    static Ref<ContactLog> On(Ref<Component> component) {
        return component->Node().AddComponent<ContactLog>();
    }

    void OnTriggerEnter(Ref<Collider> other) override { Note("enter", other); }
    void OnTriggerStay(Ref<Collider> other) override { Note("stay", other); }
    void OnTriggerExit(Ref<Collider> other) override { Note("exit", other); }
    void OnCollisionEnter(const Collision& collision) override {
        blow = collision;
        Note("hit", collision.other);
    }
    void OnCollisionStay(const Collision& collision) override { Note("press", collision.other); }
    void OnCollisionExit(const Collision& collision) override { Note("part", collision.other); }

    // Empties the log, so each check sees only what came since the one before.
    List<std::string> Take() { return std::exchange(lines, {}); }

    List<std::string> lines;
    Collision blow;
    Action reaction;

private:
    void Note(const std::string& what, Ref<Collider> other) {
        lines.push_back(what + " " + other->Name());
        // The line is stored before the reaction runs, so it is there even if the reaction throws.
        reaction();
    }
};

using ContactTest = PhysicsTest;
using RigidBodyTest = PhysicsTest;

TEST_F(ContactTest, ATriggerACastAndAnOverlapAgreeOnWhereAWalkerIs) {
    const Ref<BoxCollider> zone = AddBox("Zone", {0, 1, 3}, Vec3(2));
    zone->SetTrigger(true);
    const Ref<CharacterController> walker = AddCharacter({});
    const Ref<ContactLog> zoneLog = ContactLog::On(zone), walkerLog = ContactLog::On(walker);

    // The walker is at z = 1.1 in the first round and 1 m further in each later one. The zone
    // spans 2 to 4 and the body's radius is 0.5, so they overlap between 1.5 and 4.5, that is at
    // 2.1, 3.1 and 4.1.
    const List<std::string> heard[] = {{}, {"enter"}, {"stay"}, {"stay"}, {"exit"}, {}};
    walker->Move({0, 0, 0.1f});
    for (const List<std::string>& expected : heard) {
        walker->Move(Axis::Forward);
        RunSteps();
        const bool isInside = expected.Contains("enter") || expected.Contains("stay");
        EXPECT_EQ(Physics::OverlapBox(zone->Position(), Vec3(1), {}).Contains(walker), isInside);
        const Ray across{{-5, 1, walker->Position().z}, Axis::Right};
        // The cast also crosses the zone in some rounds, and without Ignore it could stop there
        // instead of at the walker.
        EXPECT_EQ(Physics::SphereCast(across, 0.1f, 9, LayerMask::Everything(), Triggers::Ignore)->collider,
                  walker);
        if (expected.empty()) {
            EXPECT_THAT(zoneLog->Take(), IsEmpty());
        } else {
            EXPECT_THAT(zoneLog->Take(), ElementsAre(expected[0] + " Character"));
            EXPECT_THAT(walkerLog->Take(), ElementsAre(expected[0] + " Zone"));
        }
    }
}

TEST_F(ContactTest, AHitBoxOnABoneMeetsCharactersHitBoxesAndTreesButNotItsOwner) {
    // The club reaches 4 m forward from its owner's middle, so it overlaps the owner all the time.
    // Turned by 90 degrees it covers the victim, by 180 the tree. The wall before the tree is in a
    // layer that Ghost ignores.
    const Ref<SceneObject> tail = SceneObject::Create("Tail", AddCharacter({})->Node());
    const Ref<BoxCollider> hitBox = Add<BoxCollider>("Club", {0, 1, 2}, {}, tail);
    hitBox->SetSize({1, 1, 4});
    hitBox->SetTrigger(true);
    hitBox->Node().SetLayer(Ghost);
    const Ref<ContactLog> log = ContactLog::On(hitBox);

    const Ref<CharacterController> victim = AddCharacter({3, 0, 0});
    Add<SphereCollider>("Head", {0, 1.5f, 0}, {}, victim->Node())->SetTrigger(true);
    Add<CapsuleCollider>("Tree", {0, 1, -3});
    AddBox("Wall", {0, 1, -2}, Vec3(1))->Node().SetLayer(Wall);

    RunSteps();
    EXPECT_THAT(log->Take(), IsEmpty());
    tail->SetRotation(Euler(0, 90, 0));
    RunSteps();
    EXPECT_THAT(log->Take(), ElementsAre("enter Character", "enter Head"));
    tail->SetRotation(Euler(0, 180, 0));
    RunSteps();
    EXPECT_THAT(log->Take(), ElementsAre("exit Character", "exit Head", "enter Tree"));
}

TEST_F(ContactTest, SceneryIsSilentUntilItMoves) {
    AddGround();
    const Ref<BoxCollider> crate = AddBox("Crate", {0, 0.5f, 0}, Vec3(1));
    const Ref<ContactLog> log = ContactLog::On(crate);
    // Crate and ground touch from the start, but neither has moved yet.
    RunSteps();
    EXPECT_THAT(log->Take(), IsEmpty());

    crate->Node().SetPosition({1, 0.5f, 0});
    RunSteps(2);
    EXPECT_THAT(log->Take(), ElementsAre("hit Ground", "press Ground"));
    EXPECT_TRUE(IsAt(log->blow.normal, Axis::Up));
    EXPECT_TRUE(IsAt(log->blow.point, {1, 0, 0}));
}

TEST_F(ContactTest, ACharacterCollidesWithWhatStopsItAndEntersItOnceItIsATrigger) {
    const Ref<BoxCollider> drop = AddBox("Drop", {0, 1, 3}, Vec3(2));
    const Ref<CharacterController> walker = AddCharacter({});
    const Ref<ContactLog> dropLog = ContactLog::On(drop), walkerLog = ContactLog::On(walker);
    walker->Move({0, 0, 5});
    RunSteps();
    EXPECT_THAT(dropLog->Take(), ElementsAre("hit Character"));
    // A normal points from the other collider towards the listener, so the two sides get opposite
    // ones.
    EXPECT_TRUE(IsAt(walkerLog->blow.normal, Axis::Back));
    EXPECT_TRUE(IsAt(dropLog->blow.normal, Axis::Forward));

    // Nobody moves here. The walker still stands a Skin away from the box, so that gap counts as
    // touching, and the old contact ends before the new one begins.
    drop->SetTrigger(true);
    RunSteps();
    EXPECT_THAT(dropLog->Take(), ElementsAre("part Character", "enter Character"));
}

TEST_F(ContactTest, AColliderThatIsGoneOrOffReportsNoExitAndEntersAnew) {
    const Ref<BoxCollider> zone = AddBox("Zone", {}, Vec3(9));
    zone->SetTrigger(true);
    const Ref<ContactLog> log = ContactLog::On(zone);
    const Ref<CharacterController> walker = AddCharacter({});
    RunSteps();
    walker->SetEnabled(false);
    walker->SetEnabled(true);
    RunSteps();
    Destroy(walker->Node());
    RunSteps(3);
    // Switching the walker off and on forgets the pair, hence a second enter with no exit. The
    // single stay comes from the first step after Destroy, which doesn't remove the object at
    // once.
    EXPECT_THAT(log->Take(), ElementsAre("enter Character", "enter Character", "stay Character"));
}

TEST_F(ContactTest, AListenerMayChangeTheWorldOrThrow) {
    const Ref<BoxCollider> trap = AddBox("Trap", {}, Vec3(9));
    trap->SetTrigger(true);
    const Ref<ContactLog> trapLog = ContactLog::On(trap);
    // Runs while contacts are being reported. It switches the trap off, so second hears nothing
    // though it stands inside, and it adds many colliders to the world at that moment. The
    // exception ends this call alone: first still hears of the trap.
    trapLog->reaction = [trap] {
        trap->SetEnabled(false);
        for (int i = 0; i < 100; ++i) AddBox("Shard", {50, 0, 0}, Vec3(1));
        throw std::runtime_error("sprung");
    };
    const Ref<ContactLog> first = ContactLog::On(AddCharacter({-2, 0, 0}));
    const Ref<ContactLog> second = ContactLog::On(AddCharacter({2, 0, 0}));

    RunSteps(2);
    EXPECT_THAT(first->Take(), ElementsAre("enter Trap"));
    EXPECT_THAT(second->Take(), IsEmpty());
    EXPECT_EQ(TakeFaults().Count(), 1);
}

TEST_F(RigidBodyTest, EveryShapeThatIsThrownLandsOnceAndComesToRest) {
    AddGround();
    const Ref<RigidBody> bodies[] = {AddBody<BoxCollider>({-10, 3, 0}), AddBody<SphereCollider>({0, 3, 0}),
                                     AddBody<CapsuleCollider>({10, 3, 0})};
    bodies[2]->Node().SetRotation(Euler(0, 0, 90));
    const Ref<ContactLog> log = ContactLog::On(bodies[1]);
    for (const Ref<RigidBody>& body : bodies) body->SetVelocity({0, 0, 4});

    RunSteps(25);
    // 25 steps of 0.02 s make 0.5 s, and 9.81 * 0.5 = 4.905. The forward speed stays as it was, as
    // nothing slows a body in the air.
    EXPECT_TRUE(IsAt(bodies[0]->Velocity(), {0, -4.905f, 4}, 0.01f));
    RunSeconds(15);
    for (const Ref<RigidBody>& body : bodies) {
        EXPECT_NEAR(body->Position().y, 0.5f, 0.02f);
        EXPECT_TRUE(body->IsSleeping());
        EXPECT_EQ(body->Velocity(), Vec3());
    }
    EXPECT_EQ(std::count(log->lines.begin(), log->lines.end(), "hit Ground"), 1);
}

TEST_F(RigidBodyTest, AFastBodyStopsAtAThinWallAndHearsOfItThroughAChild) {
    AddBox("Pane", {0, 0, 10}, {9, 9, 0.02f});
    const Ref<RigidBody> body = Add<RigidBody>("Rock", {});
    Add<SphereCollider>("Shape", {0, 1, 0}, {}, body->Node())->SetRadius(0.1f);
    const Ref<ContactLog> log = ContactLog::On(body);
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 70});

    ASSERT_TRUE(RunUntil([&] { return !log->lines.empty(); }, 1));
    // The body covers 1.4 m in a step and the pane is 0.02 thick, so testing only the places at
    // the end of each step could miss it. The near face is at 9.99, and the sphere's radius of 0.1
    // stops the body at 9.89.
    EXPECT_TRUE(IsAt(log->blow.point, {0, 1, 9.99f}, 0.02f));
    EXPECT_EQ(body->Velocity().z, 70) << "a listener sees the speed of the impact";
    RunSteps(10);
    EXPECT_TRUE(IsAt(body->Position(), {0, 0, 9.89f}, 0.02f));

    body->Node().SetPosition({});
    // MovePosition is stopped by the pane as well, and at once: no step runs before the place is
    // read.
    body->MovePosition({0, 0, 20});
    EXPECT_TRUE(IsAt(body->Position(), {0, 0, 9.89f}, 0.02f));
}

TEST_F(RigidBodyTest, ForcesTorquesFrozenAxesAndTheKinematicFlag) {
    const Ref<RigidBody> body = AddBody<BoxCollider>({});
    body->Node().SetRotation(Euler(0, 90, 0));
    // Over 50 steps, or 1 s, the body's forward is world +X at first, so the relative push gives 2
    // m along x. The force of 50 acts for one step: 50 * 0.02 = 1 m/s along z. The torque of Pi /
    // 12 on an inertia of 1/6 turns it by Pi / 2, from +X to -Z. The freeze cancels gravity and
    // the other two parts of the torque.
    body->Freeze({.y = true}, {.x = true, .z = true});
    body->AddRelativeForce({0, 0, 2}, ForceMode::VelocityChange);
    body->AddForce({0, 0, 50});
    body->AddTorque({1, Pi / 12, 1}, ForceMode::Impulse);
    RunSteps(50);
    EXPECT_TRUE(IsAt(body->Position(), {2, 0, 1}));
    EXPECT_TRUE(IsAt(body->Forward(), Axis::Back, 0.05f)) << "a unit cube has an inertia of a sixth";

    body->Unfreeze();
    body->SetKinematic(true);
    body->SetVelocity(Axis::Up);
    RunSteps(10);
    EXPECT_TRUE(IsAt(body->Position(), {2, 0, 1}));
    // Neither the earlier speed nor the one set while kinematic may survive: one step later there
    // is only gravity's 0.196 m/s.
    body->SetKinematic(false);
    RunSteps();
    EXPECT_TRUE(IsAt(body->Velocity(), Physics::Gravity * Time::PhysicsDelta));
}

TEST_F(RigidBodyTest, ABallRollsUntilItsCentreOfMassIsLowest) {
    AddGround();
    const Ref<RigidBody> ball = AddBody<SphereCollider>({0, 0.5f, 0});
    ball->SetCenterOfMass({0, 0, 0.3f});
    // The heavy side starts out level, along +Z, and has to come within about 26 degrees of
    // straight down.
    EXPECT_TRUE(RunUntil([&] { return ball->Forward().y < -0.9f; }, 3));
}

TEST_F(RigidBodyTest, ASleepingStackWakesWhenItsSupportGoesOrItIsMoved) {
    AddGround()->Node().SetLayer(Wall);
    const Ref<BoxCollider> table = AddBox("Table", {0, 1, 0}, Vec3(2));
    const Ref<RigidBody> lower = AddBody<BoxCollider>({0, 2.5f, 0}),
                         upper = AddBody<BoxCollider>({0, 3.6f, 0});
    // The first step lets a change take effect. Without it, bodies still asleep from before would
    // end the wait immediately.
    const auto settle = [&] {
        RunSteps();
        return RunUntil([&] { return lower->IsSleeping() && upper->IsSleeping(); });
    };
    ASSERT_TRUE(settle());
    EXPECT_TRUE(IsAt(upper->Position(), {0, 3.5f, 0}, 0.05f));

    Destroy(table->Node());
    RunSteps();
    ASSERT_TRUE(settle());
    EXPECT_NEAR(upper->Position().y, 1.5f, 0.05f);

    lower->Node().SetPosition({9, 5, 0});
    ASSERT_TRUE(settle());
    EXPECT_TRUE(IsAt(lower->Position(), {9, 0.5f, 0}, 0.05f));
    EXPECT_NEAR(upper->Position().y, 0.5f, 0.05f);

    // The ground is in the Wall layer, which Ghost passes through, so the change of layer has to
    // wake the sleeping box and let it fall.
    lower->Node().SetLayer(Ghost);
    RunSeconds(1);
    EXPECT_LT(lower->Position().y, -2);
}

TEST_F(RigidBodyTest, TwoRunsLeaveEverythingInTheSamePlaceToTheBit) {
    const auto play = [this] {
        // The restart has to bring the random numbers back to their beginning too, or the second
        // run would start from other places.
        Restart();
        AddGround();
        List<Ref<Component>> things;
        List<Ref<CharacterController>> walkers;
        for (int i = 0; i < 20; ++i) {
            const Vec3 place{Random::Range(-3.f, 3.f), 1 + i, Random::Range(-3.f, 3.f)};
            things.push_back(i % 2 ? AddBody<BoxCollider>(place) : AddBody<SphereCollider>(place));
            walkers.push_back(AddCharacter(Flat(place) * 3.f));
            things.push_back(walkers.back());
        }
        for (int frame = 0; frame < 240; ++frame) {
            for (const auto& walker : walkers) Walk(walker, -Flat(walker->Position()), FrameDuration);
            RunFrames();
        }
        List<Vec3> places;
        for (const Ref<Component>& thing : things) {
            places.push_back(thing->Position());
            EXPECT_GT(places.back().y, 0);
        }
        return places;
    };
    EXPECT_TRUE(play() == play());
}

} // namespace

REFLECT(ContactLog, engine::Component) {}
