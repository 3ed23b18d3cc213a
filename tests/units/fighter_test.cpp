/*
 * Runs fighters through their life in a small arena: states and their actions, movement,
 * attributes, target choice, knock-backs, death and rebirth, and also the helpers around them,
 * such as animator events, rig constraints and pushable props. Most tests write a template with
 * AddFile, enter the arena, place the object and then step frames or seconds before they look at
 * the result. The order matters, since a template must exist before it is placed and much of the
 * behaviour shows only after time has passed. Bounds in seconds are set a little to either side of
 * the expected moment.
 */
#include "engine/animation/animator.h"
#include "engine/content/content.h"
#include "engine/content/reflect.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigid_body.h"
#include "game/units/animator_events.h"
#include "game/units/damagable.h"
#include "game/units/pushable_object.h"
#include "game/units/rig_helpers.h"
#include "game/units/soldier/soldier.h"
#include "game/world/squad/team.h"
#include "units/arena_fixture.h"

/// Writes down its steps: + for an entry, - for an exit and . for an update.
class NotingAction final : public RoleAction {
public:
    void EnterActionFunc() override { steps += '+'; }
    void ExitActionFunc() override { steps += '-'; }
    void UpdateActionFunc() override { steps += '.'; }

    std::string steps;
};

// Registers the class under its name, so the JSON templates below can attach it as a component.
REFLECT(NotingAction, RoleAction) {}

using FighterTest = ArenaTest;

TEST_F(FighterTest, ActionsFollowTheState) {
    AddFile("templates/actor.json", R"({ "from": "templates/arena/puppet",
      "NotingAction": { "targetState": "idle" }, "NotingAction#2": { "targetState": "move" } })");
    EnterArena();
    const Ref<Puppet> unit = Place("templates/actor", {5, 0, 0})->GetComponent<Puppet>();
    const auto actions = unit->GetComponents<NotingAction>();

    unit->SetFighterState(FighterState::idle);
    actions[0]->SetEnabled(false);
    RunFrames();
    unit->SetFighterState(FighterState::idle);
    // The first + comes from placing the unit, which enters idle. Setting idle again gives -+, the
    // one frame gives the dot, and the last call gives only -, because the action is disabled by
    // then.
    EXPECT_EQ(actions[0]->steps, "+-+.-") << "a disabled action runs on, but is not entered again";

    unit->SetFighterState(FighterState::died);
    // A dead unit refuses an ordinary change of state. Only the call with true as its second
    // argument gets through to move.
    unit->SetFighterState(FighterState::move);
    EXPECT_EQ(actions[1]->steps, "");
    unit->SetFighterState(FighterState::move, true);
    EXPECT_EQ(actions[1]->steps, "+");

    Destroy(actions[0]);
    RunFrames();
    // The destroyed action must have left the state machine, so entering idle finds nothing to
    // run.
    unit->SetFighterState(FighterState::idle);
    EXPECT_FALSE(unit->FSM->HasStateAction(FighterState::idle));
}

TEST_F(FighterTest, AShortDirectionSlowsAndDoesNotTurn) {
    EnterArena();
    const Ref<Puppet> unit = AddPuppet({5, 0, 0});
    RunFrames(2);

    unit->Move({0.2f, 0, 0}, 10, true, false);
    // The length of the direction scales the speed: 0.2 * 10 = 2, reached at once because the last
    // argument is false.
    EXPECT_FLOAT_EQ(unit->inputMovePerSecond.x, 2);
    EXPECT_EQ(unit->Forward(), Axis::Forward);

    unit->Move({5, 0, 0}, 10, true, true);
    // A direction of length 5 counts as 1, so the goal is 10. Easing closes the gap of 8 at a rate
    // of 7 per second, here for a single frame.
    EXPECT_NEAR(unit->inputMovePerSecond.x, 2 + 8 * 7 * FrameDuration, 1e-3);
    EXPECT_GT(unit->Forward().x, 0.1f);
}

TEST_F(FighterTest, LevelsSetTheAttributesAndHealthKeepsItsShare) {
    EnterArena();
    hero->SetCurrentHealth(150);
    PlayerDatas::It().SoldierDatas->Set("hero", {.level = 10});
    hero->UpdateProperty();

    // The second level of the second tier.
    EXPECT_EQ(hero->Total(AttributeType::MaxHp), 890);
    // Health keeps its share of the maximum: 150 was half of 300, and 445 is half of 890.
    EXPECT_EQ(hero->currentHealth(), 445);
    EXPECT_EQ(hero->Total(AttributeType::Atk), 90);
    EXPECT_FLOAT_EQ(hero->animator->GetFloat("atk_speed"), 1.22f);
}

TEST_F(FighterTest, EffectsFindTheirTargets) {
    StartPlaying([] { PlayerDatas::It().SoldierDatas->Set("archer_1", {.level = 1, .pitch_count = 3}); });
    using Units = List<Ref<FightRole>>;
    const Ref<Hero> self = TheHero();
    const auto& squad = self->team->roles;
    ASSERT_EQ(squad.Count(), 3);

    EXPECT_EQ(self->GetTargets(EFTarget::team), (Units{squad[0], squad[1], squad[2], self}));
    EXPECT_EQ(self->GetTargets(EFTarget::Soldier_Archer).Count(), 3);
    // No one in the squad is hurt yet and the hero has no attack target, so these kinds find
    // nobody. BossEnemy also leaves one line in the log.
    for (const EFTarget kind : {EFTarget::Soldier_Spearman, EFTarget::leastHealthSoldier,
                                EFTarget::attackTarget, EFTarget::BossEnemy}) {
        EXPECT_TRUE(self->GetTargets(kind).empty());
    }
    EXPECT_EQ(Logged("作用目标类型BossEnemy未实现"), 1);

    squad[1]->SetCurrentHealth(40);
    squad[2]->SetCurrentHealth(40);
    // Two soldiers tie at 40, and the earlier one in the squad wins.
    EXPECT_EQ(self->GetTargets(EFTarget::leastHealthSoldier), Units{squad[1]});
}

TEST_F(FighterTest, EveryKnockBackEnds) {
    EnterArena();
    struct Case {
        Vec3 velocity;
        double earliest;
        double latest;
    };
    // No velocity ends at once, a real throw ends on landing, and a push into the ground is cut
    // off after two seconds. The allowed span is counted from the call.
    for (const Case& each : {Case{{0, 0, 0}, 0, 0}, Case{{8, 2, 0}, 0.2, 1}, Case{{0, -1, 0}, 1.99, 2.05}}) {
        // The latest end also spaces the units out, at z = 0, 10 and 20.5, so they do not get in
        // each other's way.
        const Ref<Puppet> unit = AddPuppet({5, 0, 10 * static_cast<float>(each.latest)});
        RunFrames();
        const double start = Time::GameExact();
        int finished = 0;
        unit->HitBack(each.velocity, [&] { ++finished; });
        // A second knock-back in the same frame is refused and its callback dropped. It would
        // otherwise add 10 to the count, even in the first case, where the first has already
        // ended.
        unit->HitBack({0, 0, 9}, [&] { finished += 10; });

        ASSERT_TRUE(finished > 0 || RunUntil([&] { return finished > 0; }));
        EXPECT_EQ(finished, 1) << "the second came too soon";
        EXPECT_GE(Time::GameExact() - start, each.earliest);
        EXPECT_LE(Time::GameExact() - start, each.latest);
        EXPECT_EQ(unit->FighterState(), FighterState::move);
        EXPECT_TRUE(unit->useGravity);
    }

    const Ref<Puppet> doomed = AddPuppet({-5, 0, 0});
    bool finished = false;
    doomed->HitBack({-9, 0, 0}, [&] { finished = true; });
    Destroy(doomed->Node());
    RunFrames(3);
    // The callback must run even though the unit is destroyed in mid-flight, or whoever waits for
    // the end would wait forever.
    EXPECT_TRUE(finished);
}

TEST_F(FighterTest, TheDeadLandFirstAndRebirthRestoresTheTemplate) {
    // One body starts free and the other kinematic, so rebirth can be seen to restore each to its
    // own setting instead of one value for both.
    AddFile("templates/rattle.json", R"({ "from": "templates/arena/puppet", "children": {
      "Loose": { "RigidBody": { "useGravity": false } }, "Fixed": { "RigidBody": { "isKinematic": true } } } })");
    EnterArena();
    const Ref<Puppet> unit = Place("templates/rattle", {5, 4, 0})->GetComponent<Puppet>();
    const auto bodies = unit->GetComponentsInChildren<RigidBody>();
    unit->SetCurrentHealth(0);

    unit->Die({});
    RunSeconds(0.2);
    // The unit died 4 m up. Its controller has to stay on until it lands, or nothing would bring
    // the body down.
    EXPECT_TRUE(unit->CC->Enabled());
    RunSeconds(1);
    EXPECT_FALSE(unit->CC->Enabled());
    EXPECT_TRUE(bodies[0]->IsKinematic());

    unit->Rebirth();
    EXPECT_FALSE(bodies[0]->IsKinematic());
    EXPECT_TRUE(bodies[1]->IsKinematic());
    // Rebirth takes about two seconds: at 1.9 s the unit still counts as dead, at 2.1 s it moves
    // with full health.
    RunSeconds(1.9);
    EXPECT_EQ(unit->FighterState(), FighterState::died);
    RunSeconds(0.2);
    EXPECT_EQ(unit->FighterState(), FighterState::move);
    EXPECT_EQ(unit->currentHealth(), 100);
}

TEST_F(FighterTest, ADeadEnemySinksAndIsGoneAfterTwentyTwoSeconds) {
    EnterArena();
    const Ref<Enemy> enemy = AddEnemy({30, 0, 0});
    RunFrames(3);
    enemy->Die({});
    RunSeconds(12.2);
    EXPECT_NEAR(enemy->Position().y, -2, 0.05f);
    // 12.2 + 9.5 = 21.7 s is just before the end, and the last 0.6 s leads to 22.3 s, just past
    // it.
    RunSeconds(9.5);
    EXPECT_TRUE(enemy);
    RunSeconds(0.6);
    EXPECT_FALSE(enemy);
}

TEST_F(RuntimeTest, AStateReportsItsTimedPointOnceForEachStay) {
    AddFile("templates/dancer.json", R"({
      "Animator": { "controller": { "parameters": { "go": "bool" }, "layers": { "Base": { "states": {
        "Rest": { "to": { "Spin": { "when": "go", "fade": 0.2 } } },
        "Spin": { "length": 0.5, "loop": true, "to": { "Rest": "!go" }, "behaviours": [{
          "class": "AnimatorEvent_Sender",
          "animationTimeEvents": [{ "ActionTime": 0.1, "eventType": "custom", "arg": 7 }, { "eventType": "attack" }]
        }] }
      } } } } },
      "AnimatorEvent_Receiver": { "onState_Event_Filters": [{ "eventTypes": 32 }] }
    })");
    Start();
    const auto receiver = Instantiate(Content::Load<AnimatorEvent_Receiver>("templates/dancer"));
    receiver->Init();
    std::string heard;
    const auto note = [&](char moment) {
        // moment is copied because it is a parameter that ends with the call to note, while heard
        // lives until the test is over.
        return [&, moment](AnimEventType, int arg) { heard += moment + ToText(arg); };
    };
    OnState_Event_Filter& filter = receiver->onState_Event_Filters[0];
    filter.OnStateEnter_Event.Add(note('+'));
    filter.AnimationTimeEvent.Add(note('!'));
    filter.OnStateExit_Event.Add(note('-'));

    // The first stay is over before its fade is.
    for (const double stay : {0.1, 2.0}) {
        // The short stay gives +7-7 with no timed point. The long one loops the 0.5 s clip about
        // four times and still reports !7 once. The attack event does not pass the filter's mask,
        // so it leaves no trace.
        receiver->animator->SetBool("go", true);
        RunSeconds(stay);
        receiver->animator->SetBool("go", false);
        RunSeconds(0.5);
    }
    EXPECT_EQ(heard, "+7-7+7!7-7");
}

TEST_F(FighterTest, RigHelpersFollowAndGiveWay) {
    AddFile("templates/rig.json", R"({ "children": {
      "Neck": { "ObstacleDetectIK": { "IKTarget": "../Goal", "DetectEndPoint": "../Nose" } },
      "Nose": { "position": [0, 0, 2], "rotation": [30, 90, 0] }, "Goal": { "position": [0, 0, 3] },
      "Halo": {
        "PositionConstrain": { "Target": "../Nose", "offset": [0, 1, 0], "targetNullDestroySelf": true },
        "ForwardConstrain": { "Target": "../Nose" }
      }
    } })");
    EnterArena();
    const Ref<SceneObject> rig = Place("templates/rig", {20, 2, 0});
    const Ref<SceneObject> halo = rig->Find("Halo");
    Place("templates/arena/wall", {20, 2, 3});
    RunSeconds(6);
    EXPECT_NEAR(rig->Find("Goal")->LocalPosition().z, 1.5f, 0.02f);
    // The offset is added without the target's rotation: (0, 0, 2) + (0, 1, 0).
    EXPECT_LT(Distance(halo->LocalPosition(), Vec3{0, 1, 2}), 1e-3f);
    // The nose is pitched by 30 degrees as well as turned by 90, but the halo takes over only the
    // turn and stays level.
    EXPECT_LT(Distance(halo->Forward(), Axis::Right), 1e-3f);

    // The neck goes first because it uses the nose as the end of its detection. Losing the nose
    // then removes the halo through targetNullDestroySelf.
    Destroy(rig->Find("Neck"));
    Destroy(rig->Find("Nose"));
    RunFrames(2);
    EXPECT_FALSE(halo);
}

TEST_F(FighterTest, ALookAtConstraintHasTheLastWordAfterTheSolver) {
    AddFile("templates/watcher.json", R"({
      "AimSolver": { "target": "./Left", "bones": ["./Head"] },
      "children": {
        "Head": { "children": { "Eye": { "LookAtConstrain": { "Target": "../../Right" } } } },
        "Left": { "position": [-5, 0, 5] }, "Right": { "position": [5, 0, 0] }
      } })");
    EnterArena();
    const Ref<SceneObject> watcher = Place("templates/watcher", {20, 0, 0});
    RunFrames(3);
    // Left lies at (-5, 0, 5), so a head aimed at it has x = -5 / 7.07 = -0.707.
    EXPECT_LT(watcher->Find("Head")->Forward().x, -0.7f);
    // The eye is a child of the head. Were it turned before the solver, the head's turn would
    // carry it off its own target.
    EXPECT_GT(watcher->Find("Head/Eye")->Forward().x, 0.99f);
}

TEST_F(FighterTest, ACairnStandsUntilTheHeroBrushesIt) {
    EnterArena();
    const Ref<SceneObject> top = Place("templates/props/traps/cairn", {0, 0, 4})->Find("Top");
    const Ref<Damagable> box = top->AddComponent<Damagable>();
    RunSeconds(1);
    EXPECT_GT(top->Position().y, 1.5f);

    player.Run(Axis::Forward, 0.7);
    RunSeconds(3);
    EXPECT_NEAR(top->Position().y, 0.25f, 0.1f);
    // The fall also switches off the Damagable that was added to the top stone.
    EXPECT_FALSE(box->Enabled());
}

TEST_F(FighterTest, APushedBodySlidesAndThenSnapsInFrontOfThePusher) {
    AddFile("templates/sledge.json",
            R"({ "RigidBody": { "useGravity": false }, "PushableObject": { "radius": 2 } })");
    EnterArena();
    const auto sledge = Place("templates/sledge", {8, 0, 3})->GetComponent<PushableObject>();
    const Vec3 goal = hero->Position() + Vec3{0, 0, 3};

    sledge->Push(hero->Node());
    RunFrames();
    // The sledge starts 8 m to the side and moves at its distance per second, hence -8.
    EXPECT_NEAR(sledge->rigid->Velocity().x, -8, 0.3f);
    // It nears the goal by a factor of e each second, and snaps from 2.5 m.
    RunSeconds(1);
    // After 1 s 8 / e = 2.94 m are left, and 2.5 m is reached at about 1.16 s, between the two
    // checks.
    EXPECT_GT(Distance(sledge->Position(), goal), 2.5f);
    RunSeconds(0.3);
    EXPECT_LT(Distance(sledge->Position(), goal), 0.1f);

    sledge->Release();
    // Once released, the sledge must not be pulled back, so it stays about a metre above the goal.
    sledge->Node().SetPosition(goal + Axis::Up);
    RunFrames();
    EXPECT_GT(Distance(sledge->Position(), goal), 0.9f);
}
