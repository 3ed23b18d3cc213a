/*
 * Checks how engine objects live and die: the order of component callbacks, the moment destruction
 * takes effect, what references see afterwards, and which tasks, routines, timed calls and events
 * outlast their owner. Witness writes its callbacks to a shared journal, while Stepper runs
 * whatever a test hangs on its frame and destroy callbacks. Tests queue work, advance the run by
 * frames or seconds, then compare the journal in order. Taking the journal empties it, so a check
 * covers just what happened since the last take.
 */
#include <gmock/gmock.h>

#include "engine/content/reflect.h"
#include "support/runtime_fixture.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

PerRun<List<std::string>> journal;

List<std::string> TakeJournal() {
    return std::exchange(*journal, {});
}

class Witness : public Component {
public:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    // A and B in the pair scene refer to each other and both must note a plain "destroy", so an
    // object whose own OnDestroy has already run does not count as gone while the rest of its tree
    // is still being told.
    void OnDestroy() override { Note(partner.IsGone() ? "destroy without partner" : "destroy"); }

    // A plain Task is not tied to the component: it resumes after the wait even if the owner was
    // destroyed meanwhile, and then still reads count and IsAlive() through this.
    Task CountLater(float delay) {
        co_await Seconds(delay);
        journal->push_back(ToText(++count) + (IsAlive() ? " alive" : " gone"));
    }

    // Loops without end, so it stops only when something outside ends it, such as the destruction
    // of the component that started it.
    Routine Tick() {
        for (;;) {
            co_await Pause();
            ++count;
        }
    }

    Ref<Witness> partner;
    int count = 0;

private:
    void Note(const std::string& what) const { journal->push_back(Name() + " " + what); }
    static Routine Pause() { co_await Seconds(1); }
};

class Stepper : public Component {
public:
    Action step;
    Action end;

private:
    void OnDestroy() override { end(); }
    void OnFrame() override { step(); }
};

} // namespace

REFLECT(Witness, Component) {
    FIELDS(partner);
}

REFLECT(Stepper, Component) {}

namespace {

class LifetimeTest : public RuntimeTest {
protected:
    void SetUp() override {
        // A and B point at each other by relative path. Off has a disabled component, which is
        // created but not enabled or started; Hidden is an inactive object, whose component gets
        // no callback at all.
        AddFile("scenes/pair.json", R"({"children": {"A": {
            "Witness": {"partner": "./B"},
            "children": {
                "B": {"Witness": {"partner": ".."}},
                "Off": {"Witness": {"enabled": false}},
                "Hidden": {"active": false, "Witness": {}}
            }
        }}})");
        Start();
    }

    template <class T>
    static Ref<T> Spawn(const char* name) {
        return SceneObject::Create(name)->AddComponent<T>();
    }
};

TEST_F(LifetimeTest, ASceneGetsItsCallbacksInOrder) {
    // The lambda captures nothing, so the coroutine can go on after the temporary closure is
    // destroyed at the end of this statement.
    []() -> Task {
        co_await Scenes::Load("pair");
        journal->push_back("loaded");
    }();
    EXPECT_FALSE(Scenes::Find("pair"));
    RunFrames();
    // The awaiting task resumes between the enable and start callbacks, so code after a load runs
    // before any OnStart of that scene.
    EXPECT_THAT(TakeJournal(), ElementsAre("A create", "A enable", "B create", "B enable", "Off create",
                                           "loaded", "A start", "B start"));
    // Off is counted because its object is active though its component is disabled; only Hidden
    // needs IncludeInactive.
    EXPECT_EQ(FindObjectsOfType<Witness>().Count(), 3);
    EXPECT_EQ(FindObjectsOfType<Witness>(Search::IncludeInactive).Count(), 4);

    const Ref<Stepper> kept = Spawn<Stepper>("Kept");
    Scenes::KeepAcrossLoads(kept->Node());
    Scenes::Unload(Scenes::Find("pair"));
    RunFrames();
    // Off was never enabled, so it gets no disable, and Hidden was never created, so it gets no
    // destroy.
    EXPECT_THAT(TakeJournal(),
                ElementsAre("A disable", "B disable", "A destroy", "B destroy", "Off destroy"));
    EXPECT_TRUE(kept);
}

TEST_F(LifetimeTest, ARefOutlivesItsObjectAndNeverMeetsTheNextOne) {
    const Ref<Witness> first = Spawn<Witness>("First");
    int calls = 0;
    Event<> event;
    event.Add(first, [&] { ++calls; });
    // Destruction waits for the frame: the first Raise still reaches the handler, the second finds
    // its owner gone, which leaves calls at 1.
    Destroy(first->Node());
    event.Raise();
    RunFrames();
    event.Raise();

    EXPECT_EQ(calls, 1);
    EXPECT_NE(Spawn<Witness>("Second"), first);
    EXPECT_TRUE(first.IsGone());
    // A gone reference stays distinct from one that was never set, though both test as false.
    EXPECT_NE(first, Ref<Witness>());
    EXPECT_THROW(first->Name(), std::logic_error);
}

TEST_F(LifetimeTest, APartThatIsDestroyedFirstStillGoesWithItsTree) {
    const Ref<SceneObject> top = Scenes::LoadNow("pair")->Roots().front();
    TakeJournal();
    Destroy(top->Find("B")->GetComponent<Witness>());
    Destroy(top->Find("B"));
    Destroy(top);
    RunFrames();
    // B's component and object were queued before the tree, yet the order is the same as for a
    // whole tree, with nothing told twice. The pending starts also come before the destruction.
    EXPECT_THAT(TakeJournal(), ElementsAre("A start", "B start", "A disable", "B disable", "A destroy",
                                           "B destroy", "Off destroy"));
}

TEST_F(LifetimeTest, AnObjectCanLeaveADyingTreeOnlyBeforeItsOwnEnd) {
    const Ref<Stepper> top = Spawn<Stepper>("Top");
    const Ref<SceneObject> early = SceneObject::Create("Early", top->Node());
    const Ref<SceneObject> doomed = SceneObject::Create("Doomed", top->Node());
    const Ref<SceneObject> late = SceneObject::Create("Late", top->Node());
    early->AddComponent<Witness>();
    // Parents hear OnDestroy before their children, so Early gets out before its own turn. Doomed
    // was also destroyed by itself, and leaving the tree does not undo that.
    top->end = [&] {
        early->SetParent({});
        doomed->SetParent({});
    };
    // Inner lies below Late, so by the time this runs Late has had its own turn and can no longer
    // be rescued.
    SceneObject::Create("Inner", late)->AddComponent<Stepper>()->end = [&] { late->SetParent({}); };
    Destroy(doomed);
    Destroy(top->Node());
    RunFrames();
    EXPECT_TRUE(early->GetComponent<Witness>()->IsActiveAndEnabled());
    EXPECT_FALSE(top || doomed || late);
}

TEST_F(LifetimeTest, StepsGoInCreationOrderAndAFaultEndsOnlyItsOwn) {
    const Ref<Stepper> first = Spawn<Stepper>("First");
    first->step = [] {
        journal->push_back("first");
        throw std::runtime_error("boom");
    };
    Spawn<Stepper>("Second")->step = [] { journal->push_back("second"); };
    first->SetActive(false);
    RunFrames();
    first->SetActive(true);
    RunFrames();
    // First sat out one frame but still steps ahead of Second afterwards: the place in the order
    // comes from creation, not from the last activation.
    EXPECT_THAT(TakeJournal(), ElementsAre("second", "first", "second"));
    EXPECT_THAT(TakeFaults(), ElementsAre("First (Stepper): boom"));
}

TEST_F(LifetimeTest, ATaskOutlivesItsOwnerAndARoutineDoesNot) {
    const Ref<Witness> owner = Spawn<Witness>("Owner");
    owner->CountLater(3);
    const Task ticking = owner->StartRoutine(owner->Tick());
    // Deactivating the owner must not stop the routine. It ticks at 1 and 2 seconds, destruction
    // at 2.5 ends it, and the task adds the third count at 3 seconds. Had it stopped here, the
    // journal would say "1 gone".
    owner->SetActive(false);
    Destroy(owner, 2.5f);
    RunSeconds(2.9);
    EXPECT_FALSE(ticking.IsRunning());
    TakeJournal();
    RunSeconds(0.1);
    EXPECT_THAT(TakeJournal(), ElementsAre("3 gone"));
}

TEST_F(LifetimeTest, WaitsFollowTheirClocksAndNeverEndInTheFrameTheyBegan) {
    const auto note = [](Wait wait, const char* text) -> Task {
        co_await wait;
        journal->push_back(text);
    };
    const Ref<Stepper> stepper = Spawn<Stepper>("Stepper");
    // Disables itself at the end so that the five waits are begun once, all within the same frame
    // update.
    stepper->step = [&] {
        note(Seconds(0), "zero");
        note(Seconds(0.5f), "game");
        note(RealSeconds(0.5f), "real");
        note(NextPhysicsStep(), "physics");
        note(EndOfFrame(), "end");
        stepper->SetEnabled(false);
    };
    Time::SetScale(0);
    RunFrames();
    // Even a wait of zero seconds has to last until a later frame, so only the end of this frame
    // is reached.
    EXPECT_THAT(TakeJournal(), ElementsAre("end"));
    RunSeconds(0.5);
    // With time scaled to 0, the zero wait and the real clock still finish; physics steps and game
    // seconds stand still until the scale is restored.
    EXPECT_THAT(TakeJournal(), ElementsAre("zero", "real"));
    Time::SetScale(1);
    RunSeconds(0.5);
    EXPECT_THAT(TakeJournal(), ElementsAre("physics", "game"));
}

TEST_F(LifetimeTest, AFailedSequenceIsOneFaultAndEndsThoseThatAwaitIt) {
    const auto fail = [](bool atOnce) -> Task {
        // The co_await makes this a coroutine in both cases, so even the immediate throw is kept
        // in the task instead of reaching the caller.
        if (!atOnce) co_await NextFrame();
        throw std::runtime_error("boom");
    };
    const auto follow = [](Task awaited) -> Task {
        co_await awaited;
        journal->push_back("went on");
    };
    follow(fail(true));
    follow(fail(false));
    RunFrames(2);
    EXPECT_THAT(TakeJournal(), IsEmpty());
    // Two chains of two tasks give two faults, not four: the awaiting task ends with the failure
    // but does not report it again.
    EXPECT_THAT(TakeFaults(), ElementsAre(HasSubstr("boom"), HasSubstr("boom")));
}

TEST_F(LifetimeTest, TimedCallsRepeatWithoutDriftAndCanStopThemselves) {
    const Ref<Stepper> host = Spawn<Stepper>("Host");
    int calls = 0;
    host->CallRepeating(0, 0.025f, [&] {
        if (++calls == 50) host->CancelTimedCalls();
    });
    host->StopAllRoutines();
    RunSeconds(1.01);
    // Calls fall at 0, 0.025 and so on up to 1.0 seconds, which is 40 intervals plus the first
    // call. StopAllRoutines had no effect on them, and a slip to the next frame on each call would
    // give fewer.
    EXPECT_EQ(calls, 41);
    RunSeconds(1);
    EXPECT_EQ(calls, 50);
}

TEST_F(LifetimeTest, ReparentingKeepsTheWorldPose) {
    const Ref<SceneObject> parent = SceneObject::Create("Parent");
    parent->SetPosition({1, 0, 0});
    parent->SetRotation(Euler(0, 90, 0));
    parent->SetLocalScale(Vec3(2));
    const Ref<SceneObject> child = SceneObject::Create("Child");
    child->SetPosition({5, 0, 0});
    child->SetParent(parent);
    // The child is 4 units from the parent along world X, which the quarter turn makes the
    // parent's forward axis; divided by the scale of 2 this gives 2 along local Z.
    EXPECT_TRUE(Approximately(child->LocalPosition(), {0, 0, 2}));
    EXPECT_TRUE(Approximately(child->WorldScale(), Vec3(1)));
    EXPECT_TRUE(Approximately(child->Forward(), Axis::Forward));
    parent->SetPosition({1, 3, 0});
    EXPECT_TRUE(Approximately(child->Position(), {5, 3, 0}));
    // Parent already holds child, so this would close a cycle in the tree.
    EXPECT_THROW(parent->SetParent(child), std::logic_error);
}

TEST_F(LifetimeTest, QuittingRaisesOneEventAndFreesEverythingWithoutCallbacks) {
    const Ref<Witness> witness = Spawn<Witness>("Witness");
    // Leaves a task waiting when the run ends, so quitting has to deal with an unfinished
    // coroutine as well.
    witness->CountLater(5);
    int aliveAtQuit = 0;
    Application::OnQuit().Add([&] { aliveAtQuit += static_cast<bool>(witness); });
    Quit();
    EXPECT_EQ(aliveAtQuit, 1);
    EXPECT_EQ(ObjectStore::LiveCount(), 0);
    EXPECT_THAT(*journal, IsEmpty());
}

} // namespace
