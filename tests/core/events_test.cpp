/*
 * Pins down the rules of singletons, the notification centre and observable values. The fixture's
 * Note makes handlers that append a letter to one string, and Notify raises "key", returns that
 * string and clears it. Each expected string thus shows which handlers ran and in which order.
 */
#include <gmock/gmock.h>

#include "engine/content/reflect.h"
#include "game/core/observable_data.h"
#include "support/runtime_fixture.h"

namespace {

struct Census : SingleTon<Census> {
    // Init asks for the singleton while it is being made, so the instance must be published before
    // Init runs.
    void Init() override { ++It().inits; }
    int inits = 0;
};

struct Beacon : SingleTonMono<Beacon> {
    // Asking for the instance at creation makes a placed component take up the role by itself.
    void OnCreate() override { It(); }
    void Init() override { ++inits; }
    int inits = 0;
};

struct Listener : Component {
    void Hear(const EventArgs& args) { heard.push_back(ObservableData<int>::Sender(args).Value()); }
    List<int> heard;
};

} // namespace

REFLECT(Beacon, Component) {}
REFLECT(Listener, Component) {}

namespace {

using testing::ElementsAre;

class EventsTest : public RuntimeTest {
public:
    EventsTest() { Start(); }

    EventHandler Note(char letter, Action then = {}) {
        return [this, letter, then](const EventArgs&) {
            calls += letter;
            then();
        };
    }

    std::string Notify() {
        Bus().NotifyEvent("key");
        return std::exchange(calls, {});
    }

    static NotificationCenter& Bus() { return NotificationCenter::It(); }

    std::string calls;
};

TEST_F(EventsTest, APlainSingletonIsPublishedBeforeInitAndLastsOneRun) {
    EXPECT_EQ(Census::It().inits, 1);
    Census::It().inits = 7;
    EXPECT_EQ(Census::It().inits, 7);
    Restart();
    // The 7 is gone and Init has run once more, so the restart made a new instance.
    EXPECT_EQ(Census::It().inits, 1);
}

TEST_F(EventsTest, AComponentSingletonIsFoundOrMadeAndInitialisedOnceEachTime) {
    const Ref<Beacon> placed = SceneObject::Create("Placed")->AddComponent<Beacon>();
    EXPECT_EQ(Beacon::It(), placed);
    EXPECT_EQ(Beacon::It()->inits, 1);

    Destroy(placed);
    RunFrames();
    // With the placed one destroyed, the next request makes an object named after the class. Its
    // own count starts at 0 and reaches 1.
    EXPECT_EQ(Beacon::It()->Name(), "SingleTon_Beacon");
    EXPECT_EQ(Beacon::It()->inits, 1);
}

TEST_F(EventsTest, HandlersRunNewestFirstAndRemovalTakesTheOldestEqualEntry) {
    const EventHandler a = Note('a');
    for (const EventHandler& handler : {a, Note('b'), a, Note('c')}) Bus().AddEventHandler("key", handler);
    // The order of adding was a, b, a, c, and it is read backwards. Removing the oldest a leaves
    // b, a, c, which gives "cab" below.
    EXPECT_EQ(Notify(), "caba");
    Bus().RemoveEventHandler("key", a);
    // Neither a handler that was never added nor a key without handlers disturbs the list.
    Bus().RemoveEventHandler("key", Note('x'));
    Bus().RemoveEventHandler("other", a);
    EXPECT_EQ(Notify(), "cab");
}

TEST_F(EventsTest, ADispatchSkipsWhatIsAddedOrRemovedMeanwhile) {
    const EventHandler b = Note('b');
    Bus().AddEventHandler("key", Note('a'));
    Bus().AddEventHandler("key", b);
    Bus().AddEventHandler("key", Note('c', [&] {
                              Bus().RemoveEventHandler("key", b);
                              Bus().AddEventHandler("key", Note('d'));
                          }));
    // The newest, c, runs first. It removes b before its turn and adds d too late for this round,
    // so only a follows.
    EXPECT_EQ(Notify(), "ca");

    // The list is now a, c, d, e. The newest, e, runs first and clears the whole key, so nothing
    // follows it, now or later.
    Bus().AddEventHandler("key", Note('e', [] { Bus().RemoveEventHandler("key"); }));
    EXPECT_EQ(Notify(), "e");
    EXPECT_EQ(Notify(), "");
}

TEST_F(EventsTest, AFailingHandlerEndsTheDispatchAfterTheValueIsStored) {
    ObservableData<int> value("key");
    value.AddObserver(Note('a'));
    value.AddObserver(Note('b', [] { throw std::runtime_error("no"); }));
    EXPECT_THROW(value.SetValue(4), std::runtime_error);
    // The newer b throws before a has its turn, yet the new value is already in place.
    EXPECT_EQ(calls, "b");
    EXPECT_EQ(value.Value(), 4);
}

TEST_F(EventsTest, ObserversBelongToTheKeyAndHearEveryAssignment) {
    const Ref<Listener> listener = SceneObject::Create("Ear")->AddComponent<Listener>();
    ObservableData<int> value("key");
    // A second object with the same key reaches the same observers, here to add one and later to
    // remove them all.
    ObservableData<int>("key").AddObserver(listener, &Listener::Hear);
    value.SetValue(3);
    value.SetValue(3);
    value.RemoveObserver(listener, &Listener::Hear);
    value.SetValue(4);
    value.AddObserver(listener, &Listener::Hear);
    ObservableData<int>("key").RemoveAllObserver();
    value.SetValue(5);
    // The repeated 3 is heard twice. The 4 falls after the first removal and the 5 after the
    // second.
    EXPECT_THAT(listener->heard, ElementsAre(3, 3));

    // This handler has the listener as its owner, so it must fall silent once the listener is
    // destroyed.
    value.AddObserver(EventHandler(listener, Note('a')));
    Destroy(listener);
    RunFrames();
    EXPECT_EQ(Notify(), "");
}

} // namespace
