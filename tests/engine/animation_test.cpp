/*
 * Runs the animator and the bone solvers on a small figure whose controllers are written as JSON
 * inside the tests. Play stores a controller, starts the runtime and spawns the figure; the tests
 * then set parameters, run frames of a chosen length and read bone poses. Clip events and state
 * behaviours write into the Listener on the same object, so a single list shows the order of
 * entries, exits and events. Files have to be added before the runtime starts, and TakeHeard
 * empties the list, so every check covers only what came since the last one.
 */
#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/animation/solvers.h"
#include "engine/content/content.h"
#include "engine/content/reflect.h"
#include "support/runtime_fixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

/// Hears what its animator reports.
struct Listener : Component {
    void Step() { heard.push_back("step"); }
    void Land() { heard.push_back("land"); }

    List<std::string> heard;
};

// Writes entries and exits to the Listener on the animator's object, which must therefore have one
// unless fails is set. Updates are only counted, so they do not crowd the list.
struct Reporter : StateBehaviour {
    void OnStateEnter(Animator& animator, const StateInfo& state, int) override {
        Say(animator, "enter", state);
    }
    void OnStateExit(Animator& animator, const StateInfo& state, int) override {
        Say(animator, "exit", state);
    }
    void OnStateUpdate(Animator& animator, const StateInfo& state, int layer) override {
        ++updates;
        // Skipping fades keeps the last time at which the state played alone.
        if (!animator.IsInTransition(layer)) timeOutsideFades = state.normalizedTime;
    }

    void Say(Animator& animator, const std::string& what, const StateInfo& state) const {
        // Reached from entries and exits only, so a failing reporter throws once on entry and not
        // again with each update.
        if (fails) throw std::runtime_error("the behaviour fails");
        animator.GetComponent<Listener>()->heard.push_back(what + " " + std::string(state.name));
    }

    bool fails = false;
    int updates = 0;
    float timeOutsideFades = 0;
};

// Takes over root motion by handling OnRootMotion. It adds up the steps and never moves its
// object, so a test can see that nobody else does.
struct Rider : Component {
    void OnRootMotion() override { travelled += GetComponent<Animator>()->DeltaPosition(); }

    Vec3 travelled;
};

} // namespace

// The registrations stand outside the unnamed namespace, which is closed for them and opened again
// below. Through them the JSON can name these classes, the methods that events call and the field
// of Reporter.
REFLECT(Listener, Component) {
    METHODS(Step, Land);
}

REFLECT(Reporter, StateBehaviour) {
    FIELDS(fails);
}

REFLECT(Rider, Component) {}

namespace {

constexpr float Tolerance = 1e-3f;

// Idle has no keys, Attack holds Arm.x at 1 and Hurt at -1, so the position of the arm shows how
// the states are mixed. Hurt and Held can be entered from any state, by a trigger and by a lasting
// bool. Attack lasts 2 seconds and leaves without a fade, either after three quarters or on the
// pulse.
constexpr const char* Fighter = R"(
    "parameters": {"attack": "trigger", "index": "int", "hurt": "trigger", "stop": "pulse", "held": "bool",
                   "rate": 1},
    "layers": {"Base": {
        "any": {"Hurt": {"when": "hurt", "fade": 0.5}, "Held": "held"},
        "states": {
            "Idle": {"behaviours": [{"class": "Reporter"}],
                     "to": {"Attack": {"when": "attack & index >= 1", "fade": 0.5}}},
            "Attack": {"length": 2, "speedBy": "rate", "keys": {"Arm.x": 1}, "behaviours": [{"class": "Reporter"}],
                       "to": {"Idle": {"when": "time > 0.75 | stop", "fade": 0}}},
            "Hurt": {"keys": {"Arm.x": -1}, "behaviours": [{"class": "Reporter"}], "to": {"Idle": "end"}},
            "Held": {"behaviours": [{"class": "Reporter"}], "to": {"Idle": "!held"}}}}})";

class AnimationTest : public RuntimeTest {
public:
    /// Starts the runtime with one figure, whose controller has the given members.
    void Play(const std::string& members) {
        // The figure uses a controller that inherits everything from this one, so the tests that
        // call Play cover inheritance as well.
        AddFile("animators/base.json", R"({"class": "AnimatorController", )" + members + "}");
        AddFile("animators/figure.json", R"({"from": "animators/base"})");
        // There are two bones called Arm, one directly under Body and one deeper under Leg. Body
        // has a scale of 2 and a height of 1, so that keys relative to the rest pose differ from
        // absolute ones.
        AddFile("templates/figure.json", R"({
            "Animator": {"controller": "animators/figure"}, "Listener": {},
            "children": {"Body": {"position": [0, 1, 0], "scale": 2, "children": {
                "Leg": {"rotation": [0, 90, 0], "children": {"Arm": {}}},
                "Arm": {"children": {"Hand": {"position": [0, 0, 0.25]}}}}}}})");
        Start();
        animator = Spawn();
    }

    /// The same with one state.
    void PlayClip(const std::string& members) {
        Play(R"("layers": {"Base": {"states": {"Only": {)" + members + "}}}}");
    }

    static Ref<Animator> Spawn() { return Instantiate(Content::Load<Animator>("templates/figure")); }
    // The path must exist, since the result is dereferenced unchecked.
    SceneObject& Bone(std::string_view path) const { return *animator->Node().Find(path); }
    float ArmX() const { return Bone("Body/Arm").LocalPosition().x; }
    List<std::string> TakeHeard() const {
        // Leaves the list empty, so the next call returns only what is new.
        return std::exchange(animator->GetComponent<Listener>()->heard, {});
    }

    /// Frames of a length that floats hold exactly.
    void RunEighths(int count) {
        for (int i = 0; i < count; ++i) TheRuntime().RunFrame(0.125);
    }

    // The transition needs both: the trigger alone does nothing while index is below 1.
    void Attack() const {
        animator->SetInteger("index", 1);
        animator->SetTrigger("attack");
    }

    Ref<Animator> animator;
};

TEST_F(AnimationTest, KeysAreRelativeToTheRestPoseAndAClipHoldsItsEnd) {
    PlayClip(R"("keys": {"Body.y": [0, 2], "Body.scale": 1.5, "Leg.pitch": [[0.25, 10], [0.5, 40]],
                         "Arm.x": 3, "Tail.yaw": 5})");
    // At 0.125 s the first pitch key, at 0.25, is still ahead, and its value of 10 already
    // applies. Tail names a bone that the figure lacks, and this stops nothing.
    RunEighths(1);
    EXPECT_LT(Angle(Bone("Body/Leg").LocalRotation(), Euler(10, 90, 0)), 0.1f);
    RunEighths(3);
    EXPECT_NEAR(Bone("Body").LocalPosition().y, 2, Tolerance);
    // 13 eighths are 1.625 s, well past the end of the one-second clip. The height stays at 1 + 2
    // and the scale at 2 * 1.5.
    RunEighths(9);
    EXPECT_NEAR(Bone("Body").LocalPosition().y, 3, Tolerance);
    EXPECT_EQ(Bone("Body").LocalScale(), Vec3(3));
    EXPECT_LT(Angle(Bone("Body/Leg").LocalRotation(), Euler(40, 90, 0)), 0.1f);
    EXPECT_EQ(ArmX(), 3) << "of two bones with one name, the nearer is meant";
}

TEST_F(AnimationTest, ALoopGoesRoundWithoutOvershootingAndASpinIsSteady) {
    PlayClip(R"("loop": true, "keys": {"Arm.x": [0, 10, 10, 1], "Body.yaw": [[0, 0], [1, 360]]})");
    // In a loop the four keys stand a quarter apart and the last leads back to the first. Between
    // the two tens the curve stays at 10. Straight lines would give 5.5 and 0.5 where the curve
    // passes through 5.72 and 0.28.
    const float expected[] = {5, 10, 10, 10, 5.72f, 1, 0.28f, 0};
    for (int i = 0; i < 16; ++i) {
        RunEighths(1);
        EXPECT_NEAR(ArmX(), expected[i % 8], 0.01f) << i;
        // One turn a second is 45 degrees per eighth, with no slowing where the loop closes.
        EXPECT_LT(Angle(Bone("Body").LocalRotation(), Euler(0, 45.f * (i + 1), 0)), 0.1f) << i;
    }
}

TEST_F(AnimationTest, BlendsAndLayersMixByTheirWeights) {
    Play(R"("parameters": {"v": "float"},
        "clips": {"run": {"length": 3, "keys": {"Arm.x": 8, "Arm.y": 1}}, "idle": {"keys": {"Arm.x": 4}}},
        "layers": {"Base": {"states": {"Move": {"blendBy": "v", "blend": {"run": 6, "idle": 2}}}}, "Unused": {},
                   "Carry": {"weight": 0, "states": {"Up": {"keys": {"Arm.x": 20}}}}})");
    animator->SetFloat("v", 4);
    RunEighths(1);
    // At v = 4, midway between 2 and 6, the lengths mix like the poses: half of 3 s and half of 1
    // s make a round of 2 s.
    EXPECT_FLOAT_EQ(animator->CurrentState().normalizedTime, 0.125f / 2);
    // Values outside 2 to 6 are held at the nearer end. At v = 3 run has a quarter: 0.25 * 8 +
    // 0.75 * 4 = 5.
    for (const auto& [v, x] : {std::pair{-1.f, 4}, {3.f, 5}, {99.f, 8}}) {
        animator->SetFloat("v", v);
        RunEighths(1);
        EXPECT_NEAR(ArmX(), x, Tolerance);
    }
    // The layer without states still counts, so Carry has index 2. A quarter of the way from 8 to
    // 20 is 11, and y stays at 1 because Carry has no key for it.
    animator->SetLayerWeight(2, 0.25f);
    RunEighths(1);
    EXPECT_EQ(Bone("Body/Arm").LocalPosition(), Vec3(11, 1, 0));
}

TEST_F(AnimationTest, BothStatesOfACrossFadeRun) {
    Play(Fighter);
    Attack();
    RunEighths(2);
    EXPECT_THAT(TakeHeard(), ElementsAre("enter Idle", "enter Attack"));
    // Until the fade is over, the state being left is the current one and the new one is the next.
    EXPECT_EQ(animator->CurrentState().name, "Idle");
    EXPECT_EQ(animator->NextState().name, "Attack");
    EXPECT_NEAR(ArmX(), 0.5f, Tolerance);

    RunEighths(2);
    EXPECT_THAT(TakeHeard(), ElementsAre("exit Idle"));
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(animator->NextState().id, 0);
    const auto reporters = animator->GetBehaviours<Reporter>();
    EXPECT_EQ(reporters[0]->updates, 4) << "the state being left plays the last frame of the fade too";
    EXPECT_EQ(reporters[1]->updates, 4);
    EXPECT_EQ(Spawn()->GetBehaviours<Reporter>()[1]->updates, 0) << "each animator has its own";
}

TEST_F(AnimationTest, BehavioursSeeTheExitTimePassBeforeTheStateIsLeft) {
    Play(Fighter);
    Attack();
    RunEighths(4);
    // A frame now plays 0.125 * 2 * 2.5 = 0.625 s of a 2 s state, or 0.3125 of it. From 0.25 two
    // frames lead to 0.875, past the exit at 0.75. Conditions are tested before a frame plays, so
    // the state is left only in the third.
    animator->speed = 2;
    animator->SetFloat("rate", 2.5f);
    RunEighths(2);
    EXPECT_EQ(animator->CurrentState().name, "Attack");
    EXPECT_FLOAT_EQ(animator->GetBehaviours<Reporter>()[1]->timeOutsideFades, 0.875f);
    RunEighths(1);
    EXPECT_EQ(animator->CurrentState().name, "Idle");
    EXPECT_EQ(ArmX(), 0);
}

TEST_F(AnimationTest, InterruptionsPairEveryEntryWithAnExitAndDoNotJump) {
    Play(Fighter);
    Attack();
    RunEighths(2);
    TakeHeard();
    animator->SetTrigger("hurt");
    RunEighths(1);
    EXPECT_THAT(TakeHeard(), ElementsAre("exit Idle", "enter Hurt"));
    // The interrupted fade goes on underneath: its third eighth has Attack at 0.75. Hurt comes in
    // at a quarter, so the arm is at 0.75 * 0.75 + 0.25 * (-1), with no jump from the 0.5 before.
    EXPECT_NEAR(ArmX(), 0.75f * 0.75f - 0.25f, Tolerance);

    for (int i = 0; i < 5; ++i) {
        // Hurt is entered anew in each frame, before its fade can end. The first round also closes
        // Attack, which was still part of the mix.
        animator->SetTrigger("hurt");
        RunEighths(1);
        if (i == 0) EXPECT_THAT(TakeHeard(), ElementsAre("exit Attack", "exit Hurt", "enter Hurt"));
        if (i > 0) EXPECT_THAT(TakeHeard(), ElementsAre("exit Hurt", "enter Hurt"));
    }
    // The bool stays true for all eight frames, yet Held is entered once: a lasting condition does
    // not restart the state it leads to.
    animator->SetBool("held", true);
    RunEighths(8);
    EXPECT_THAT(TakeHeard(), ElementsAre("enter Held", "exit Hurt"));
}

TEST_F(AnimationTest, ATriggerWaitsUntilItIsTakenAndAPulseDoesNot) {
    Play(Fighter);
    animator->SetTrigger("attack");
    animator->SetTrigger("stop");
    // Idle has no use for either signal, as index is still 0. The trigger stays set, but the pulse
    // is lost.
    RunEighths(2);
    EXPECT_TRUE(animator->IsTriggerSet("attack"));

    animator->SetInteger("index", 1);
    // Four frames finish the fade and one more plays Attack alone. Had the early pulse survived,
    // it would have sent the state back to Idle by now.
    RunEighths(5);
    EXPECT_FALSE(animator->IsTriggerSet("attack"));
    EXPECT_EQ(animator->CurrentState().name, "Attack");

    animator->SetTrigger("stop");
    RunEighths(1);
    EXPECT_EQ(animator->CurrentState().name, "Idle");
}

TEST_F(AnimationTest, EveryLayerSeesATrigger) {
    Play(R"("parameters": {"go": "trigger"},
            "layers": {"Legs": {"states": {"A": {"to": {"B": "go"}}, "B": {}}},
                       "Arms": {"start": "C", "states": {"D": {}, "C": {"to": {"D": "go"}}}}})");
    EXPECT_EQ(animator->CurrentState(1).name, "C");
    // Legs comes first and takes the trigger, but Arms must still see it in the same frame. Arms
    // begins in C because of its start entry, although D is listed first.
    animator->SetTrigger("go");
    RunEighths(1);
    EXPECT_EQ(animator->CurrentState(0).name, "B");
    EXPECT_EQ(animator->CurrentState(1).name, "D");
}

TEST_F(AnimationTest, WhatAnAnimatorLacksIsIgnoredAndFloatsAreDamped) {
    Play(Fighter);
    // A parameter of another type, an unknown name and a layer that does not exist are all
    // ignored, and reading them gives 0.
    animator->SetTrigger("index");
    animator->SetFloat("unknown", 3);
    animator->SetLayerWeight(4, 1);
    EXPECT_EQ(animator->GetInteger("index"), 0);
    EXPECT_EQ(animator->GetFloat("unknown"), 0);
    EXPECT_EQ(animator->GetLayerWeight(4), 0);
    SceneObject::Create("Bare")->AddComponent<Animator>()->SetTrigger("attack");
    RunFrames();

    // A damped step covers dt / (damping + dt) of the way: 0.1 / 0.4 is a quarter, which takes
    // rate from 1 to 2. The next call has a step of 0 and changes nothing.
    animator->SetFloat("rate", 5, 0.3f, 0.1f);
    animator->SetFloat("rate", 5, 0.3f, 0);
    EXPECT_FLOAT_EQ(animator->GetFloat(std::string("rate")), 2);
}

TEST_F(AnimationTest, AnInactiveAnimatorKeepsItsStateAndParameters) {
    Play(Fighter);
    Attack();
    RunEighths(4);
    TakeHeard();
    animator->SetActive(false);
    animator->SetFloat("rate", 2);
    RunEighths(40);
    animator->SetActive(true);
    RunEighths(1);
    // Attack stood at 0.25 when it was switched off, and the 40 frames added nothing. The rate set
    // meanwhile does count: 0.125 * 2 of 2 s adds 0.125.
    EXPECT_FLOAT_EQ(animator->CurrentState().normalizedTime, 0.375f);
    EXPECT_THAT(TakeHeard(), ElementsAre());
}

TEST_F(AnimationTest, AFailingBehaviourStopsNothingElse) {
    PlayClip(
        R"("keys": {"Arm.x": 1}, "behaviours": [{"class": "Reporter", "fails": true}, {"class": "Reporter"}])");
    // Two frames but one fault, since only the entry throws. The second reporter and the keys work
    // as usual.
    RunFrames(2);
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("the behaviour fails")));
    EXPECT_THAT(TakeHeard(), ElementsAre("enter Only"));
    EXPECT_EQ(ArmX(), 1);
}

TEST_F(AnimationTest, EventsFireOnceEachAtAnyFrameLength) {
    PlayClip(
        R"("length": 0.1, "loop": true, "events": [{"at": 0.5, "call": "Land"}, {"at": 0, "call": "Step"}])");
    for (const int frames : {1, 3, 100}) {
        animator = Spawn();
        // 0.22 s are 2.2 rounds of 0.1 s: steps at 0, 0.1 and 0.2, lands at 0.05 and 0.15. A
        // single long frame has to deliver all five in order of time, although the clip lists the
        // land first.
        for (int i = 0; i < frames; ++i) TheRuntime().RunFrame(0.22 / frames);
        EXPECT_THAT(TakeHeard(), ElementsAre("step", "land", "step", "land", "step")) << frames;
    }
}

/// One way through a controller: the parameter set before each phase, and the events heard over them all.
struct EventCase {
    struct Phase {
        // Empty means that no trigger is set.
        const char* trigger = "";
        float x = 1;
        double seconds = 0;
    };
    struct Heard {
        long steps = 0;
        long lands = 0;
    };

    const char* name;
    const char* layers;
    std::vector<Phase> phases;
    // In the cross-fade, Walk steps 8 times alone and 4 times during the half-second fade, which
    // makes 12.
    Heard inShortFrames;
    /// When each phase is a single frame, so that a fade can end in the frame that begins it.
    Heard inOneFrameEach;
};

// Walk steps 8 times a second (at 0.025 s and every 0.125 s after), and a trot lands at 0.15 s and every half
// second after. No phase ends at the moment of an event, so a frame length that floats do not hold exactly
// cannot move one across the end.
const EventCase EventCases[] = {
    {"a loop", R"({"states": {"Walk": "walk"}})", {{.seconds = 2}}, {16, 0}, {16, 0}},
    {"a cross-fade, whose last frame both states play",
     R"({"states": {"Walk": {"clip": "walk", "to": {"Trot": {"when": "go", "fade": 0.5}}}, "Trot": "trot"}})",
     {{.seconds = 1}, {.trigger = "go", .seconds = 2}},
     {12, 4},
     {24, 4}},
    {"an interrupted fade",
     R"({"states": {"Walk": {"clip": "walk", "to": {"Trot": {"when": "go", "fade": 0.5}}},
                    "Trot": {"clip": "trot", "to": {"Walk": {"when": "back", "fade": 0.5}}}}})",
     {{.seconds = 1}, {.trigger = "go", .seconds = 0.25}, {.trigger = "back", .seconds = 1}},
     {18, 2},
     {18, 3}},
    {"no fade, which leaves the state before the frame plays",
     R"({"states": {"Walk": {"clip": "walk", "to": {"Trot": {"when": "go", "fade": 0}}}, "Trot": "trot"}})",
     {{.seconds = 1}, {.trigger = "go", .seconds = 1}},
     {8, 2},
     {8, 2}},
    {"a clip that holds its end, left there at once",
     R"({"states": {"Jump": {"clip": "jump", "to": {"Rest": {"when": "end", "fade": 0}}}, "Rest": {}}})",
     {{.seconds = 1}},
     {1, 1},
     {1, 1}},
    {"a state entered again by a trigger",
     R"({"any": {"Jump": "again"}, "states": {"Jump": "jump"}})",
     {{.seconds = 0.25}, {.trigger = "again", .seconds = 1}},
     {2, 1},
     {2, 1}},
    {"a state that stands still, then moves",
     R"({"states": {"Jump": {"clip": "jump", "speedBy": "x"}}})",
     {{.x = 0, .seconds = 1}, {.x = 1, .seconds = 1}},
     {1, 1},
     {1, 1}},
    {"a blend whose larger share changes mid-round",
     R"({"states": {"Move": {"blendBy": "x", "blend": {"walk": 0, "stride": 1}}}})",
     {{.x = 0, .seconds = 0.3}, {.x = 1, .seconds = 0.3}, {.x = 0, .seconds = 0.3}},
     {5, 1},
     {5, 1}},
};

TEST_F(AnimationTest, EventsFireOnceEachThroughTransitionsAtAnyFrameLength) {
    AddFile("animators/clips.json", R"({"class": "AnimatorController",
        "parameters": {"go": "trigger", "back": "trigger", "again": "trigger", "x": 1},
        "clips": {
            "walk": {"length": 0.25, "loop": true, "events": [{"at": 0.6, "call": "Step"}, {"at": 0.1, "call": "Step"}]},
            "trot": {"length": 0.5, "loop": true, "events": [{"at": 0.3, "call": "Land"}]},
            "stride": {"length": 0.5, "loop": true, "events": [{"at": 0.1, "call": "Land"}, {"at": 0.6, "call": "Land"}]},
            "jump": {"length": 0.5, "events": [{"at": 1, "call": "Land"}, {"at": 0, "call": "Step"}]}}})");
    // Every case gets its own controller on top of the shared clips, and a template that uses it.
    // All are written before Start.
    for (std::size_t i = 0; i < std::size(EventCases); ++i) {
        const std::string name = "case" + std::to_string(i);
        AddFile("animators/" + name + ".json", R"({"from": "animators/clips", "layers": {"Base": )" +
                                                   std::string(EventCases[i].layers) + "}}");
        AddFile("templates/" + name + ".json",
                R"({"Animator": {"controller": "animators/)" + name + R"("}, "Listener": {}})");
    }
    Start();

    struct Frames {
        double seconds;
        /// Stretches a frame beyond the longest that the game clock allows.
        float speed = 1;
        bool oneEachPhase = false;
    };
    // The last entry plays up to 4 s in one frame, longer than any phase. At speed 16 the runtime
    // itself sees only a sixteenth of that.
    for (const auto [frame, speed, oneEachPhase] : {Frames{1.0 / 600}, {1.0 / 60}, {0.125}, {4, 16, true}}) {
        for (std::size_t i = 0; i < std::size(EventCases); ++i) {
            const EventCase& each = EventCases[i];
            SCOPED_TRACE(std::string(each.name) + ", frames of " + std::to_string(frame) + " s");
            animator = Instantiate(Content::Load<Animator>("templates/case" + std::to_string(i)));
            animator->speed = speed;
            for (const auto& [trigger, x, seconds] : each.phases) {
                if (*trigger) animator->SetTrigger(std::string(trigger));
                // In the blend case x moves the larger share between walk and stride, which go
                // through a common round. Walk covers 1.2 rounds with 3 steps, stride goes on to
                // 1.8 with one land, and walk ends at 3.0 with 2 more steps. Nothing is heard
                // twice or left out at the changes.
                animator->SetFloat("x", x);
                // The last frame is shortened to end with the phase: 0.3 s at 0.125 gives 0.125,
                // 0.125 and 0.05. The small limit keeps a rounding remainder from becoming a frame
                // of its own.
                for (double left = seconds; left > 1e-6; left -= frame) {
                    TheRuntime().RunFrame(std::min(frame, left) / speed);
                }
            }
            const List<std::string> heard = TakeHeard();
            const auto [steps, lands] = oneEachPhase ? each.inOneFrameEach : each.inShortFrames;
            EXPECT_EQ(std::ranges::count(heard, "step"), steps);
            EXPECT_EQ(std::ranges::count(heard, "land"), lands);
            // Stops the finished figure, which would otherwise go on playing through the frames of
            // all later cases.
            animator->Node().SetActive(false);
        }
    }
}

TEST_F(AnimationTest, RootMotionMovesTheObjectUnlessAComponentTakesIt) {
    PlayClip(R"("length": 0.3, "move": [0, 0, 3])");
    const Ref<Rider> rider = Spawn()->Node().AddComponent<Rider>();
    rider->Node().SetRotation(Euler(0, 90, 0));
    // 0.625 s is more than twice the clip's 0.3, yet the way stays at 3, because the clip does not
    // loop.
    RunEighths(5);
    EXPECT_LT(Distance(animator->Position(), Vec3(0, 0, 3)), Tolerance);
    // The steps arrive in world space: the rider faces along x, so forward motion of 3 is counted
    // there.
    EXPECT_LT(Distance(rider->travelled, Vec3(3, 0, 0)), Tolerance);
    EXPECT_EQ(rider->Position(), Vec3());
}

TEST_F(AnimationTest, EachClipOfABlendCoversItsOwnRootMotion) {
    Play(
        R"("parameters": {"x": 0.5}, "clips": {"slide": {"move": [0, 0, 2]}, "walk": {"loop": true, "move": [0, 0, 2]}},
            "layers": {"Base": {"states": {"Move": {"blendBy": "x", "blend": {"slide": 0, "walk": 1}}}}})");
    // Both clips last one second, so this is two plays of the walk, 4 units, against the slide's
    // single 2.
    RunEighths(16);
    EXPECT_LT(Distance(animator->Position(), Vec3(0, 0, 0.5f * 2 + 0.5f * 4)), Tolerance)
        << "the slide holds its end after one play, while the walk goes on";
}

TEST_F(AnimationTest, AnAimIsWeightedLimitedAndNeverAddsUp) {
    PlayClip(R"("keys": {"Body.yaw": 20})");
    const Ref<AimSolver> aim = animator->Node().AddComponent<AimSolver>();
    aim->bones = {Bone("Body"), Bone("Body/Arm")};
    aim->pointer = Bone("Body/Arm/Hand");
    aim->target = SceneObject::Create("Target");
    // So far away that the offset of the hand hardly matters, and level with Body, so the aim is a
    // yaw of 90 without pitch.
    aim->target->SetPosition({1000, 1, 0});
    float yawAfterSolve = 0;
    // Read right after the solver has run, when the pointer has its final direction for the frame.
    aim->OnAfterSolve.Add([&] { yawAfterSolve = EulerAngles(aim->pointer->Rotation()).y; });

    struct Case {
        float weight, maxAngle, yaw;
    };
    // The turn starts from the animated 20 degrees. Half weight gives 20 + 0.5 * 70 = 55, and a
    // limit of 30 gives 20 + 30 = 50.
    for (const auto [weight, maxAngle, yaw] : {Case{1, 90, 90}, {0.5f, 90, 55}, {0, 90, 20}, {1, 30, 50}}) {
        aim->positionWeight = weight;
        aim->maxAngle = maxAngle;
        // Several frames in a row show that the turn begins from the animated pose each time and
        // does not pile up.
        RunFrames(3);
        EXPECT_NEAR(yawAfterSolve, yaw, 0.1f);
        EXPECT_NEAR(EulerAngles(Bone("Body").Rotation()).y, (20 + yaw) / 2, 0.1f)
            << "the bones share the turn";
    }
    aim->SetEnabled(false);
    RunFrames();
    EXPECT_NEAR(EulerAngles(aim->pointer->Rotation()).y, 20, 0.1f);
}

TEST_F(AnimationTest, AGrounderFitsTheBodyToASlope) {
    // The slab is 1 thick and centred 0.5 below its parent, so its surface passes through the
    // parent's origin at a height of 0.2. Under the figure the ground is therefore 0.2 up, and
    // Body belongs at 1 + 0.2.
    AddFile("templates/slope.json", R"({"rotation": [-20, 0, 0], "position": [0, 0.2, 0], "children": {
        "Slab": {"position": [0, -0.5, 0], "scale": [20, 1, 20], "BoxCollider": {}}}})");
    PlayClip("");
    Instantiate(Content::Load<SceneObject>("templates/slope"));
    const Ref<Grounder> grounder = animator->Node().AddComponent<Grounder>();
    grounder->body = Bone("Body");
    grounder->layers = LayerMask::Everything();
    BoneSolver::SetQuality(2);
    // Gives the body time to settle on the slope before it is measured.
    RunSeconds(2);
    EXPECT_LT(Angle(Bone("Body").Rotation(), Euler(-20, 0, 0)), 0.2f);
    EXPECT_NEAR(Bone("Body").Position().y, 1.2f, 0.01f);

    // Without weight a single frame brings back the rest position, so nothing of the fit is kept
    // in the bone.
    grounder->weight = 0;
    RunFrames();
    EXPECT_EQ(Bone("Body").LocalPosition(), Vec3(0, 1, 0));
}

TEST_F(AnimationTest, EveryMistakeInAControllerIsReported) {
    try {
        // Ten mistakes in parameters, clips, transitions and conditions. Loading has to collect
        // them all in one error and not stop at the first.
        Play(R"("parameters": {"go": "switch", "n": "int"},
            "clips": {"bad": {"length": 0, "keys": {"Arm.twist": 1, "Arm.x": [[0.5, 1], [0.2, 2]]}}},
            "layers": {"Base": {"states": {
                "A": {"clip": "missing", "to": {"Nowhere": "end", "B": "jump"}},
                "B": {"speedBy": "haste", "to": {"A": "n = 1", "B": "n > many"}}}}})");
        FAIL() << "it loaded";
    } catch (ContentError& error) {
        // The figure's controller inherits this one, so lines about other files are dropped and
        // only those naming the base are compared.
        std::erase_if(error.mistakes,
                      [](const std::string& line) { return !line.starts_with("animators/base"); });
        EXPECT_THAT(
            error.mistakes,
            UnorderedElementsAre(HasSubstr("parameters.go"), HasSubstr("clips.bad.length"),
                                 HasSubstr("Arm.twist"), HasSubstr("times rising"), HasSubstr("\"missing\""),
                                 HasSubstr("\"Nowhere\""), HasSubstr("\"jump\""), HasSubstr("\"haste\""),
                                 HasSubstr("\"n = 1\""), HasSubstr("\"many\"")));
    }
}

} // namespace
