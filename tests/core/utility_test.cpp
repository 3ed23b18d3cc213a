/*
 * Pins down the exact results of the general helpers: stored times, texts for numbers and colours,
 * weighted picks, shuffles, list parsing, Base64 and a small array type. The runtime is started
 * for each test because the helpers read its clock, draw from its random source and write to its
 * log. Forced draws make the picks repeatable, and counts of log lines show which branch a helper
 * took.
 */
#include "game/core/utility.h"

#include <gmock/gmock.h>

#include <limits>

#include "game/core/arg_table.h"
#include "game/core/convert_tools.h"
#include "game/core/random_active.h"
#include "game/core/reorderable_array.h"
#include "support/runtime_fixture.h"

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;
namespace Forgiving = Varn::Util::ConvertTools;

class UtilitiesTest : public RuntimeTest {
public:
    UtilitiesTest() { Start(); }
};

TEST_F(UtilitiesTest, TheWallClockHoldsStillWithinAFrameAndWraps) {
    EXPECT_EQ(Utility::CurrentTime(), 444'473'600);
    Time::SkipWallClock(61);
    EXPECT_EQ(Utility::CurrentTime(), 444'473'600);
    Time::SetScale(0);
    // The clock is read anew by a frame, even at a time scale of 0; the 61 seconds skipped above
    // stay unseen until then.
    RunFrames();
    EXPECT_EQ(Utility::IntTimeToDateTime(Utility::CurrentTime()), (DateTime{2027, 1, 15, 8, 1, 1}));
    EXPECT_EQ(Utility::IntTimeToDateTime(0), (DateTime{2012, 12, 14, 23, 6, 40}));
    EXPECT_EQ(Logged("现在时间转  444473661"), 2);

    // Stored times start over at 1'000'000'000, so a moment 1'000'000'005 seconds after stored
    // time 0 reads as 5.
    Time::SkipWallClock(1'000'000'005 - Utility::CurrentTime());
    RunFrames();
    EXPECT_EQ(Utility::CurrentTime(), 5);
}

TEST_F(UtilitiesTest, TheSpanBetweenStoredTimesStopsAtTheEndsOfAnInt) {
    constexpr int Top = std::numeric_limits<int>::max();
    constexpr int Bottom = std::numeric_limits<int>::min();
    struct Case {
        int from;
        int to;
        int seconds;
    };
    // From Bottom to 444'473'600 is 2'591'957'248 seconds, more than an int holds, so Top is
    // returned. From Top to -1 is exactly Bottom and needs no limiting.
    for (const auto [from, to, seconds] : {Case{100, 130, 30},
                                           {130, 100, -30},
                                           {Bottom, 444'473'600, Top},
                                           {Bottom, Top, Top},
                                           {Top, Bottom, Bottom},
                                           {Top, -1, Bottom}}) {
        EXPECT_EQ(Utility::SecondsBetween(from, to), seconds) << from << " to " << to;
    }
}

TEST_F(UtilitiesTest, TimesColoursAndValuesAsText) {
    // Hours appear only from 3600 seconds on and do not roll over into days: 90061 is 25 hours, 1
    // minute and 1 second.
    const Dictionary<int, std::string> times{{0, "00:00"},    {9, "00:09"},      {610, "10:10"},
                                             {3599, "59:59"}, {3600, "1:00:00"}, {90061, "25:01:01"}};
    for (const auto& [seconds, text] : times) EXPECT_EQ(Utility::IntToTimeString(seconds), text);
    EXPECT_NO_THROW(Utility::IntToTimeString(-1));
    EXPECT_EQ(Utility::ColorToString({255, 10, 0, 171}), "#FF0A00AB");
    EXPECT_EQ((ValueData{0.125f, true}.CustomShow()), "12.5%");
    EXPECT_EQ((ValueData{0.125f, false}.CustomShow()), "0.125");
    EXPECT_THAT([] { Utility::BugLog("lost"); },
                testing::ThrowsMessage<std::exception>(testing::StrEq("BUG：lost   Time=0")));
}

TEST_F(UtilitiesTest, AWeightedPickTakesTheFirstSumThatReachesTheDraw) {
    // The draw is the fraction times the sum of the weights, and the first running sum that is not
    // below it wins. For {1, 3}, 0.25 draws 1 and the first sum, 1, reaches it; 0.26 draws 1.04,
    // which only the second sum, 4, reaches. A draw of 0 therefore picks index 0 even at weight 0.
    const struct {
        List<float> weights;
        float fraction;
        int index;
    } cases[] = {{{1, 3}, 0.25f, 0}, {{1, 3}, 0.26f, 1}, {{0, 5}, 0, 0},     {{0, 0}, 1, 0},
                 {{1, 3, 0}, 1, 1},  {{}, 0.5f, 0},      {{-3, 1, 1}, 1, 2}, {{-1, -1}, 0.25f, 0}};
    for (const auto& [weights, fraction, index] : cases) {
        Random::Force({fraction});
        EXPECT_EQ(Utility::RandomIndex(weights), index) << testing::PrintToString(weights);
    }
    EXPECT_EQ(Logged("1|3|   随机数=1.04"), 1);
    // Two of the eight cases fall back to index 0 without a result line: the empty list, and {-1,
    // -1}, whose draw of -0.5 is above both running sums.
    EXPECT_EQ(Logged("随机结果index="), 6);
}

TEST_F(UtilitiesTest, ShufflesReachEveryOrderAndLeaveTheGamesDrawsAlone) {
    Random::Force({0.125f});
    List<List<int>> orders;
    for (int i = 0; i < 100; ++i) {
        List<int> all{1, 2, 3};
        // Asking for 8 of 3 elements yields the three there are, and the list passed in is itself
        // reordered.
        const List<int> picked = Utility::RandomList(all, 8);
        ASSERT_EQ(picked, all);
        if (!orders.Contains(all)) orders.push_back(all);
    }
    // Three elements have 3! = 6 orders. If they are equally likely, 100 shuffles miss one less
    // than once in ten million runs.
    EXPECT_EQ(orders.Count(), 6);
    EXPECT_THAT(Utility::RandomList_Indexs(List<char>{'a', 'b', 'c'}, 5), UnorderedElementsAre(0, 1, 2));
    EXPECT_EQ(Utility::RandomList_Indexs(orders, 2).Count(), 2);
    // The forced draw is still waiting, so the shuffles took nothing from the game's random
    // source.
    EXPECT_EQ(Random::Value(), 0.125f);
}

struct Animal {
    virtual ~Animal() = default;
};
struct Aurochs : Animal {};
struct Yak : Animal {
    // Shares its plain name with the outer struct, so that two different classes tie by name.
    struct Aurochs : Animal {};
};

TEST_F(UtilitiesTest, ClassesCompareByTheirPlainNames) {
    const auto compare = [](const Animal& self, const Animal& other) {
        return Utility::DefaultCompareTo(self, &other);
    };
    EXPECT_EQ(compare(Yak(), Yak()), 0);
    EXPECT_EQ(compare(Aurochs(), Yak()), 1);
    EXPECT_EQ(compare(Yak(), Aurochs()), -1);
    // Different classes with the same plain name give 1 whichever comes first; 0 is left for one
    // and the same class, or for null.
    EXPECT_EQ(compare(Yak::Aurochs(), Aurochs()), 1);
    EXPECT_EQ(compare(Aurochs(), Yak::Aurochs()), 1);
    EXPECT_EQ(Utility::DefaultCompareTo(Yak(), static_cast<const Animal*>(nullptr)), 0);
}

TEST_F(UtilitiesTest, DestroyListTakesTheObjectsOfComponents) {
    const auto row = SceneObject::Create("Row");
    List<Ref<RandomActive>> rows{row->AddComponent<RandomActive>(), nullptr};
    Utility::DestroyList(rows);
    RunFrames();
    EXPECT_FALSE(row);
    EXPECT_TRUE(rows.empty());
}

TEST_F(UtilitiesTest, LargeNumbersGetShortTexts) {
    // Digits beyond the first decimal are cut, not rounded: 12399 becomes 12.3K. With round set,
    // the cut value is then rounded half to even, so 2599999 goes through 2.5 to 2M, while 3500000
    // goes through 3.5 to 4M. Suffixes rise every three zeros, from aa at 1E+15 to vv at 1E+78;
    // beyond that none is added.
    const struct {
        const char* number;
        bool round;
        const char* text;
    } cases[] = {{"0", false, "0"},
                 {"999", false, "999"},
                 {"-5000", false, "-5000"},
                 {"1000", false, "1K"},
                 {"12399", false, "12.3K"},
                 {"999999", false, "999.9K"},
                 {"2599999", true, "2M"},
                 {"3500000", true, "4M"},
                 {"1.15E+17", false, "115aa"},
                 {"4.56E+78", false, "4.5vv"},
                 {"1E+81", false, "1"},
                 {"1.5E+3", false, "1.5K"}};
    for (const auto& [number, round, text] : cases) {
        EXPECT_EQ(ConvertTools::NumToString(ConvertTools::ParseToBigInteger(number), round), text) << number;
    }
    EXPECT_THAT(ConvertTools::ConvertStringToBigInts("-007|many"), ElementsAre(-7, 0));
    EXPECT_EQ(Logged("many  解析成BigInteger失败"), 1);

    const Dictionary<int, std::string> units{{1, ""},     {2, "千"},    {3, "万"},
                                             {8, "十亿"}, {34, "千沟"}, {35, ""}};
    for (const auto& [index, unit] : units) EXPECT_EQ(ConvertTools::GetChineseflag(index), unit);
    EXPECT_EQ(ConvertTools::LevelShow(9, 10), "Ⅸ-");
}

TEST_F(UtilitiesTest, ListTextsAreReadStrictlyOrForgivingly) {
    EXPECT_THAT(ConvertTools::ConvertStringToINTs("1|-2"), ElementsAre(1, -2));
    // A lone unreadable entry gives an empty list, but one beside a readable entry throws.
    EXPECT_TRUE(ConvertTools::ConvertStringToINTs("x").empty());
    EXPECT_ANY_THROW(ConvertTools::ConvertStringToINTs("1|x"));
    EXPECT_THAT(ConvertTools::ConvertStringToINT3("4|5"), ElementsAre(4, 5, 0));
    EXPECT_ANY_THROW(ConvertTools::ConvertStringToColor32("256"));
    // Entries without exactly one equals sign are dropped, and the rest keep their order.
    EXPECT_EQ(ConvertTools::DicTostring(ConvertTools::ConvertStringToDic_S_I("b=1|c|d=2=3|a=4")), "b=1|a=4");
    // Bars at the end are trimmed, even the one that belongs to "a|", while the leading bar from
    // the empty first entry stays.
    EXPECT_EQ(ConvertTools::ToStringAll(List<std::string>{"", "a|", ""}), "|a");

    EXPECT_THAT(Forgiving::ConvertStringToList<float>("0.5|x|2"), ElementsAre(0.5f, 2));
    EXPECT_EQ(Forgiving::DicTostring(Forgiving::ConvertStringToDic<int, bool>("1=true|2=y|3")), "1=True");
    EXPECT_TRUE(Forgiving::ConvertStringToList<std::string>("").empty());
    // The two failures are "x" and "y"; the entry "3", which has no equals sign, is skipped
    // without this message.
    EXPECT_EQ(Logged("    Parse失败"), 2);
    Yak yak;
    EXPECT_FALSE(Forgiving::TryParse("moo", yak));
    EXPECT_EQ(Logged("Yak类型没有对应Parse(string)函数,转换失败"), 1);
}

TEST_F(UtilitiesTest, Base64GoesBothWays) {
    const Dictionary<std::string, std::string> pairs{
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"部落", "6YOo6JC9"}};
    for (const auto& [plain, encoded] : pairs) {
        EXPECT_EQ(ConvertTools::ToBase64(plain), encoded);
        EXPECT_EQ(ConvertTools::FromBase64(encoded), plain);
    }
    // In turn: a length that is not a multiple of four, too much padding, a character outside the
    // alphabet, and data after the padding.
    for (const char* bad : {"Zg=", "Z===", "Z!==", "Zg==Zg=="})
        EXPECT_ANY_THROW(ConvertTools::FromBase64(bad));
}

TEST_F(UtilitiesTest, AReorderableArrayCopiesInAndOut) {
    Varn::Util::ReorderableArray<int> array(4);
    array.Add(9);
    array.CopyFrom(List<int>{1, 2});
    List<int> target{0, 0, 0};
    array.CopyTo(target, 1);
    // Two elements do not fit from index 2 of three. The check below shows that nothing was
    // written before the throw.
    EXPECT_ANY_THROW(array.CopyTo(target, 2));
    EXPECT_THAT(target, ElementsAre(0, 1, 2));
}

} // namespace
