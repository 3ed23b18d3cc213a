/*
 * Checks the store that keeps values as JSON text in one preference per group, where the first
 * step of a key names the group. Values enter through ChangeData or the AutoSave wrappers, wait in
 * memory until TrySave flushes the changed groups, and are read again after a restart. A group
 * that cannot be read is copied aside under another preference while play goes on with defaults.
 * The tests compare exact text, count log lines and flushes, and use RestartWith to plant text
 * that the store must then cope with.
 */
#include <gmock/gmock.h>

#include <limits>

#include "engine/content/reflect.h"
#include "engine/platform/preferences.h"
#include "game/save/auto_save.h"
#include "support/raw_preferences.h"
#include "support/runtime_fixture.h"

namespace {

// The gap before 3 shows that the number is stored and not the position.
enum class Metal { Tin, Gold = 3 };

struct Purse {
    int coins = 7;
    Shared<List<int>> gems;
};

// Several members start with a value that is neither zero nor empty, so a test can tell a member
// that was absent, which keeps its start value, from one that was stored as null.
struct Traveller {
    std::string name = "nobody";
    bool rested = false;
    Metal ring = Metal::Tin;
    List<int> stops{1};
    Dictionary<std::string, int> debts;
    CanSaveVector3 place;
    Shared<Purse> purse;
};

} // namespace

REFLECT(Purse) {
    FIELDS(coins, gems);
}
// The fields are written in the order listed here, which the expected texts rely on.
REFLECT(Traveller) {
    FIELDS(name, rested, ring, stops, debts, place, purse);
}

namespace {

// Begins the log line for a value that cannot be turned into JSON or back, so counting it counts
// the refusals.
constexpr std::string_view CannotMap = "json 不能解析此类型 ";

class SaveStoreTest : public RuntimeTest {
public:
    SaveStoreTest() { Start(); }

    static SaveDataManager& Store() { return SaveDataManager::It(); }
    static std::string Stored(const std::string& group) {
        return Preferences::GetString("GameSaveData-" + group);
    }
    static std::string KeptAside(const std::string& group) {
        return Preferences::GetString("DamagedSaveData-" + group);
    }

    static std::string Flushed(const std::string& group) {
        Store().TrySave();
        return Stored(group);
    }

    /// Starts a new run that finds this text in the group "g".
    void RestartWith(const std::string& text) {
        // A copy left by an earlier round would push the next one to a numbered key, and KeptAside
        // looks only at the first.
        Preferences::DeleteKey("DamagedSaveData-g");
        Preferences::SetString("GameSaveData-g", text);
        // Without this flush the planted text would be lost in the restart.
        Preferences::Flush();
        Restart();
    }

    // Wraps the node as the value v of group g in a new run and tells whether it can be read as T.
    // The value itself is dropped.
    template <class T>
    bool Reads(const std::string& node) {
        RestartWith(R"({"v":)" + node + "}");
        T value;
        return Store().ReadData("g/v", value);
    }
};

TEST_F(SaveStoreTest, ScalarsAreStoredInTheExactFormAndComeBack) {
    const std::string text = "\"\\/\n\r\t\f\b\x01\x7Fé木😀";
    // A backslash parts the steps of a key just as a slash does, so this lands in 1, chest, 3 and
    // is read back with slashes alone.
    Store().ChangeData("g/1\\chest/3", true);
    Store().ChangeData("g/one", 5);
    Store().ChangeData("g/tenth", 0.1f);
    Store().ChangeData("g/huge", 1e20);
    Store().ChangeData("g//long", std::int64_t{1} << 40);
    Store().ChangeData("g/é", text);
    // The key changes from an integer to a real, yet keeps its place ahead of tenth, since a
    // replaced value does not move to the end.
    Store().ChangeData("g/one", 1.f);
    // Reals keep a decimal point and at most 15 digits, so 0.1f, widened to double, reads
    // 0.100000001490116. Characters outside ASCII are escaped, and the emoji takes two escapes as
    // a surrogate pair.
    EXPECT_EQ(Flushed("g"), R"({"1":{"chest":{"3":true}},"one":1.0,"tenth":0.100000001490116,"huge":1E+20,)"
                            R"("":{"long":1099511627776},)"
                            R"("\u00E9":"\"\\/\n\r\t\f\b\u0001\u007F\u00E9\u6728\uD83D\uDE00"})");

    Restart();
    // The defaults differ from the stored values, so a match proves that the value was loaded.
    EXPECT_TRUE(AutoSaveData<bool>("g/1/chest/3", false).Value());
    EXPECT_EQ(AutoSaveData<float>("g/tenth", 0).Value(), 0.1f);
    EXPECT_EQ(AutoSaveData<double>("g/huge", 0).Value(), 1e20);
    EXPECT_EQ(AutoSaveData<std::int64_t>("g//long", 0).Value(), std::int64_t{1} << 40);
    EXPECT_EQ(AutoSaveData<std::string>("g/é", "").Value(), text);
}

TEST_F(SaveStoreTest, ARecordIsASnapshotOfItsFieldsInOrder) {
    AutoSaveData<Shared<Traveller>> traveller("g/v", MakeShared<Traveller>());
    // The wrapper stored its default when it was made. Changes made through the pointer stay out
    // of the text until Save takes a new snapshot, which is why the first flush still shows ring
    // 0.
    traveller.Value()->ring = Metal::Gold;
    traveller.Value()->debts = {{"z", 1}, {"a", 2}};
    traveller.Value()->place = CanSaveVector3({0.5f, 2, 0});
    EXPECT_THAT(Flushed("g"), testing::HasSubstr(R"("ring":0)"));
    traveller.Save();
    EXPECT_EQ(Flushed("g"),
              R"({"v":{"name":"nobody","rested":false,"ring":3,"stops":[1],"debts":{"z":1,"a":2},)"
              R"("place":{"x":0.5,"y":2.0,"z":0.0},"purse":null}})");

    Restart();
    const Shared<Traveller> read = AutoSaveData<Shared<Traveller>>("g/v", nullptr).Value();
    EXPECT_EQ(read->ring, Metal::Gold);
    EXPECT_EQ(read->stops, List<int>{1});
    EXPECT_THAT(read->debts.Keys(), testing::ElementsAre("z", "a"));
    EXPECT_EQ(read->place.ToVector3(), Vec3(0.5f, 2, 0));
    const Quat turn = Euler(10, 20, 30);
    EXPECT_EQ(CanSaveQuaternion(turn).ToQuaternion(), turn);
}

TEST_F(SaveStoreTest, NothingComesBackNull) {
    // A null string or list comes back empty, while a missing one keeps its start value. The purse
    // is built in both cases, and so is the list inside it.
    RestartWith(R"({"nulls":{"name":null,"stops":null,"debts":null,"purse":null},"missing":{}})");
    Traveller nulls;
    ASSERT_TRUE(Store().ReadData("g/nulls", nulls));
    EXPECT_EQ(nulls.name, "");
    EXPECT_TRUE(nulls.stops.empty());

    Traveller missing;
    ASSERT_TRUE(Store().ReadData("g/missing", missing));
    EXPECT_EQ(missing.name, "nobody");
    EXPECT_EQ(missing.stops, List<int>{1});

    for (const Traveller& read : {nulls, missing}) {
        EXPECT_EQ(read.purse->coins, 7);
        EXPECT_TRUE(read.purse->gems->empty());
    }
}

TEST_F(SaveStoreTest, AValueThatDoesNotFitIsLoggedAndReadsAsAbsent) {
    // Members may be missing, and a small whole number fits a wider integer; neither is a misfit.
    EXPECT_TRUE(Reads<Traveller>(R"({"place":{"x":2}})"));
    EXPECT_TRUE(Reads<std::int64_t>("2"));
    EXPECT_EQ(Logged(CannotMap), 0);

    // These cover unknown members, also in a nested record, null where no null can go, and values
    // of the wrong kind. A real such as 1.0 is not taken for an integer.
    const List<std::string> misfits{R"({"age":3})",
                                    R"({"rested":null})",
                                    R"({"ring":null})",
                                    R"({"place":null})",
                                    R"({"name":3})",
                                    R"({"stops":[1.0]})",
                                    R"({"stops":{}})",
                                    R"({"purse":{"hole":1}})",
                                    "[]",
                                    "null"};
    for (const std::string& node : misfits) {
        EXPECT_FALSE(Reads<Shared<Traveller>>(node)) << node;
        // Nothing has been flushed since the restart, so the stored text is still the planted one
        // and the copy must equal it.
        EXPECT_EQ(KeptAside("g"), Stored("g")) << node;
    }
    EXPECT_EQ(Logged(CannotMap), misfits.Count());

    // 2147483648 is one more than an int holds, and the number on the next line is one more than
    // 64 signed bits hold.
    for (const char* node : {"1.0", "\"1\"", "2147483648", "true"}) EXPECT_FALSE(Reads<int>(node)) << node;
    EXPECT_FALSE(Reads<std::int64_t>("9223372036854775808"));
    EXPECT_FALSE(Reads<float>("1"));
    EXPECT_FALSE(Reads<bool>("1"));
    EXPECT_FALSE(Reads<std::string>("null"));
    // An enum is read as a member of a record, as ring is, but not as a value on its own.
    EXPECT_FALSE(Reads<Metal>("3"));
}

TEST_F(SaveStoreTest, AValueWithoutAStoredFormChangesNothing) {
    Store().ChangeData("g/v", 1);
    Store().TrySave();
    Traveller lost;
    lost.place.y = std::numeric_limits<double>::infinity();
    Store().ChangeData("g/v", List<Traveller>{lost});
    Store().ChangeData("g/v", std::numeric_limits<float>::quiet_NaN());
    // Cut to 15 digits this would read 1.79769313486232E+308, which is above the largest double
    // and could not be read back.
    Store().ChangeData("g/v", std::numeric_limits<double>::max());
    Store().ChangeData("g/v", Shared<Traveller>());
    Store().ChangeData("g/v", Metal::Gold);

    EXPECT_EQ(Flushed("g"), R"({"v":1})");
    // The refused changes leave the group unchanged, so the second TrySave has nothing to flush.
    EXPECT_EQ(Preferences::FlushCount(), 1);
    EXPECT_EQ(Logged(CannotMap), 5);
    EXPECT_EQ(Logged(""), 10);
}

TEST_F(SaveStoreTest, AllChangedGroupsGoInOneFlushThatIsRetriedUntilItSucceeds) {
    const auto buy = [] {
        AutoSaveData<int>("wallet/coins", 9).SetValue(4);
        AutoSaveData<bool>("bag/axe", false).SetValue(true);
        Preferences::FailNextFlushes();
        Store().TrySave();
    };
    buy();
    Restart();
    // The flush failed and was not tried again before the restart, so neither group may be there.
    // One without the other would be a half-finished purchase.
    EXPECT_EQ(Stored("wallet") + Stored("bag"), "");

    buy();
    Store().TrySave();
    Store().TrySave();
    // The two are the failed flush of the second purchase and its retry. The last call finds
    // nothing left to write.
    EXPECT_EQ(Preferences::FlushCount(), 2);
    Restart();
    EXPECT_EQ(Stored("wallet") + Stored("bag"), R"({"coins":4}{"axe":true})");
}

TEST_F(SaveStoreTest, ADamagedGroupIsKeptAsideAndTheOthersLoad) {
    AutoSaveData<int>("other/v", 0).SetValue(8);
    Store().TrySave();
    // The last two are JSON, but could never be written again.
    const List<std::string> texts{R"({"a":{"b":5)",
                                  "[1]",
                                  "",
                                  R"({"a":3})",
                                  R"({"a":{"b":"5"}})",
                                  R"({"x":1.7976931348623157e308})",
                                  R"({"x":)" + std::string(500'000, '[') + std::string(500'000, ']') + "}"};
    // The texts include a cut one, a root that is no object, a number where the key needs a
    // further step, a value of the wrong type, and nesting deep enough to exhaust a parser that
    // recurses without a limit.
    for (const std::string& damaged : texts) {
        const int lines = Logged("");
        RestartWith(damaged);
        EXPECT_EQ(AutoSaveData<int>("g/a/b", 2).Value(), 2);
        EXPECT_EQ(AutoSaveData<int>("other/v", 0).Value(), 8);
        EXPECT_EQ(Logged(""), lines + 1) << damaged;
        EXPECT_EQ(Flushed("g"), R"({"a":{"b":2}})");

        // A second mishap in the run must not replace the first copy.
        const AutoSaveData<bool> second("g/a/b", false);
        // The int 2 written above does not read as a bool, so this run has damaged the group
        // twice. The copy must still be the text found at the start.
        Store().TrySave();
        Restart();
        EXPECT_EQ(KeptAside("g"), damaged);
    }
}

TEST_F(SaveStoreTest, ACopyOfADamagedGroupIsNeverReplaced) {
    // The cut text comes up twice but is copied once: the first copy takes the plain key, the
    // second text g-2, the repeat adds nothing, and the last text takes g-3.
    const std::string cut = R"({"a":3,"b":)";
    // Each start finds the group damaged, and plays on with the default.
    for (const std::string& damaged : {cut, std::string("[1]"), cut, std::string("7")}) {
        Preferences::SetString("GameSaveData-g", damaged);
        Preferences::Flush();
        Restart();
        EXPECT_EQ(AutoSaveData<int>("g/a", 2).Value(), 2);
        EXPECT_EQ(Flushed("g"), R"({"a":2})");
    }
    Restart();
    EXPECT_EQ(KeptAside("g"), cut);
    EXPECT_EQ(KeptAside("g-2"), "[1]");
    EXPECT_EQ(KeptAside("g-3"), "7");
    EXPECT_FALSE(Preferences::HasKey("DamagedSaveData-g-4"));
}

TEST_F(SaveStoreTest, AGroupStoredAsAnythingButTextIsDamageToo) {
    const struct {
        const char* stored;
        const char* kind;
        const char* kept;
    } cases[] = {{"5", "an integer", "5"},
                 {"2.5", "a real number", "2.5"},
                 {"x'7b2261223a337d'", "a blob", R"({"a":3})"},
                 {"NULL", "null", ""}};
    // The type is what counts as damage: the blob is refused although the text kept from it is
    // well-formed JSON.
    for (const auto& each : cases) {
        Preferences::DeleteKey("DamagedSaveData-g");
        Preferences::Flush();
        // The run has to end before the raw value is written, so that the next start is what reads
        // it.
        Quit();
        StoreRawPreference(settings.saveDir, "GameSaveData-g", each.stored);
        const int lines = Logged("");
        Start();
        EXPECT_EQ(AutoSaveData<int>("g/a", 2).Value(), 2) << each.kind;
        EXPECT_EQ(Logged(""), lines + 1) << each.kind;
        EXPECT_EQ(Logged(std::string("The saved group g is stored as ") + each.kind), 1);
        EXPECT_EQ(KeptAside("g"), each.kept) << each.kind;
        // A null is kept as empty text, which looks the same as no copy when read, so the key
        // itself is checked.
        EXPECT_TRUE(Preferences::HasKey("DamagedSaveData-g")) << each.kind;
        EXPECT_EQ(Flushed("g"), R"({"a":2})") << each.kind;
    }
}

TEST_F(SaveStoreTest, AValueAnnouncesItsDefaultAndEveryAssignmentButNotWhatItLoads) {
    List<int> heard;
    RestartWith(R"({"old":5})");
    for (const char* key : {"g/old", "g/new"}) {
        NotificationCenter::It().AddEventHandler(
            key, [&](const EventArgs& args) { heard.push_back(ObservableData<int>::Sender(args).Value()); });
    }
    AutoSaveData<int> old("g/old", 0);
    AutoSaveData<int> fresh("g/new", 3);
    // The key already holds 3, so this loads it without an announcement and ignores its own
    // default. It is not tied to the other wrapper either, and still says 3 after that one is set
    // to 4.
    const AutoSaveData<int> twin("g/new", 0);
    fresh.SetValue(4);
    fresh.SetValue(4);
    EXPECT_THAT(heard, testing::ElementsAre(3, 4, 4));
    EXPECT_EQ(twin.Value(), 3);

    // Observers run before the value is written, so one that throws stops the assignment from
    // reaching the store, and 5 stays.
    old.AddObserver([](const EventArgs&) { throw std::runtime_error("before the write"); });
    EXPECT_ANY_THROW(old.SetValue(6));
    EXPECT_EQ(Flushed("g"), R"({"old":5,"new":4})");
}

TEST_F(SaveStoreTest, ADictionaryAddsWhatIsAskedForAndStoresItWithTheNextWrite) {
    // One unreadable entry makes the whole dictionary fall back to its default, so the good entry
    // is gone as well.
    RestartWith(R"({"purses":{"good":{"coins":1},"bad":{"hole":1}}})");
    EXPECT_FALSE(AutoSaveDic<Purse>("g/purses", {}).Contains("good"));

    AutoSaveDic<int> levels("g/levels", 1);
    EXPECT_FALSE(levels.Contains("hut"));
    // Asking for a missing key adds it with the default 1, but in memory only. The text stays
    // empty until Set writes the whole dictionary, with hut before barn.
    EXPECT_EQ(levels.Get("hut"), 1);
    EXPECT_TRUE(levels.Contains("hut"));
    EXPECT_EQ(Flushed("g"), R"({"purses":{},"levels":{}})");
    levels.Set("barn", 4);
    EXPECT_EQ(Flushed("g"), R"({"purses":{},"levels":{"hut":1,"barn":4}})");
}

} // namespace
