/*
 * Pins down the edge cases of the value helpers: number conversion, saturating arithmetic,
 * contrast, rotations, text, containers and events. These cases call the helpers directly, with no
 * engine running. The last one uses the runtime fixture, because state that belongs to a run shows
 * its reset only when a run is started and then restarted.
 */
#include <gmock/gmock.h>

#include <limits>

#include "support/runtime_fixture.h"

namespace {

using testing::ElementsAre;

TEST(Numbers, ConversionsAreSafeAndRoundHalfToEven) {
    EXPECT_EQ(ToInt(-2.9f), -2);
    // A plain cast of NaN or 1e20 to int is undefined in C++, so the conversion settles both: 0
    // for NaN, the nearest limit for a value out of range.
    EXPECT_EQ(ToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(ToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5f), 4);
}

TEST(Numbers, SaturatingArithmeticStopsAtTheLimits) {
    constexpr int Most = std::numeric_limits<int>::max();
    constexpr int Least = std::numeric_limits<int>::min();
    EXPECT_EQ(SaturatingAdd(2, 3), 5);
    EXPECT_EQ(SaturatingAdd(Most, 1), Most);
    EXPECT_EQ(SaturatingAdd(Most - 1, 5), Most);
    EXPECT_EQ(SaturatingAdd(Least, -1), Least);
    EXPECT_EQ(SaturatingAdd(Most, Least), -1);
    EXPECT_EQ(SaturatingMultiply(30, 7), 210);
    EXPECT_EQ(SaturatingMultiply(30, Most), Most);
    EXPECT_EQ(SaturatingMultiply(-30, Most), Least);
    // Negating the least int gives one more than the greatest int can hold, so the product stops
    // at the limit.
    EXPECT_EQ(SaturatingMultiply(Least, -1), Most);
    EXPECT_EQ(SaturatingMultiply(0, Least), 0);
}

TEST(Colours, ContrastRunsFromOneForEqualBrightnessToTwentyOneForBlackAndWhite) {
    // The ratio adds 0.05 to both brightnesses: 1.05 / 0.05 = 21 for white on black, and (0.7152 +
    // 0.05) / 0.05 = 15.3 for green on black.
    EXPECT_FLOAT_EQ(ContrastRatio(Colors::Black, Colors::White), 21);
    EXPECT_FLOAT_EQ(ContrastRatio(Colors::White, Colors::Black), 21);
    EXPECT_FLOAT_EQ(ContrastRatio(Colors::Red, Colors::Red.WithAlpha(0.5f)), 1);
    // The lightest grey that still reads as text on white, and a pure green that outshines a pure red.
    EXPECT_NEAR(ContrastRatio(*ParseColor("#767676"), Colors::White), 4.54f, 0.01f);
    EXPECT_NEAR(ContrastRatio(Colors::Green, Colors::Black), 15.3f, 0.1f);
    EXPECT_NEAR(ContrastRatio(Colors::Red, Colors::Black), 5.25f, 0.01f);
}

TEST(Space, IsLeftHandedAndTurnsAboutZThenXThenY) {
    EXPECT_TRUE(Approximately(Euler(0, 90, 0) * Axis::Forward, Axis::Right));
    EXPECT_TRUE(Approximately(Euler(90, 0, 0) * Axis::Forward, Axis::Down));
    // The turn about Z takes up to left, then the turn about Y takes left to forward. With Y
    // first, up would end at left.
    EXPECT_TRUE(Approximately(Euler(0, 90, 90) * Axis::Up, Axis::Forward));
    for (const Vec3 angles : {Vec3(20, 200, 310), Vec3(300, 0, 45), Vec3(0, 270, 0)}) {
        EXPECT_LT(Distance(EulerAngles(Euler(angles)), angles), 0.01f);
    }
    for (const Vec3 direction : {Vec3(1, 2, -3), Axis::Up, Axis::Back}) {
        EXPECT_TRUE(Approximately(LookRotation(direction) * Axis::Forward, Normalize(direction)));
    }
    EXPECT_EQ(Normalize(Vec3()), Vec3());
}

TEST(Texts, NumbersHaveOneForm) {
    EXPECT_EQ(ToText(0.1f), "0.1");
    EXPECT_EQ(ToText(1234567.8f), "1234568");
    EXPECT_EQ(ToText(1e7f), "1E+07");
    // 0.35f lies slightly below 0.35 and still gives 0.4, so rounding goes by the short decimal
    // form. The exact tie 12.25 goes away from zero, unlike in RoundToInt.
    EXPECT_EQ(ToFixed(0.35f, 1), "0.4");
    EXPECT_EQ(ToFixed(12.25f, 1), "12.3");
    EXPECT_EQ(ToFixed(-0.01f, 1), "0.0");
    EXPECT_EQ(ParseInt(" +12 "), 12);
    EXPECT_FALSE(ParseInt("12x"));
}

TEST(Texts, FormatsAndEncodings) {
    EXPECT_EQ(FormatText("{1} {{{0}}} {1}", 2.5f, "木"), "木 {2.5} 木");
    EXPECT_THROW(FormatText("{1}", 0), std::invalid_argument);
    EXPECT_EQ(ToUtf8(ToUtf16("aé木🦖")), "aé木🦖");
    EXPECT_EQ(ToUtf32("\xE6\x9C!"), U"\uFFFD!");
}

TEST(Texts, ControlsAreEscapedOntoOneLine) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"部落 camp, \"a\\b\" {}", "部落 camp, \"a\\b\" {}"},
        {"a\nb\r\n\tc", R"(a\nb\r\n\tc)"},
        {"\x1B[2K\x7F\x01", R"(\x1B[2K\x7F\x01)"},
        {std::string_view("\0x", 2), R"(\x00x)"},
        {"\u0085 \u009B \u00A0 \u2028\u2029", "\\u0085 \\u009B \u00A0 \\u2028\\u2029"},
        {"\xFF \xE6\x9C! \xC0\x80 \xED\xA0\x80 \uFFFD",
         "\\xFF \\xE6\\x9C! \\xC0\\x80 \\xED\\xA0\\x80 \uFFFD"},
    };
    for (const auto& [text, line] : cases) EXPECT_EQ(EscapeControls(text), line);

    // A line that is too long ends between characters and between escapes.
    EXPECT_EQ(EscapeControls("ab\ncd", 3), "ab");
    // The limit counts bytes of output: "ab" and the two characters of the escape make 4. One byte
    // less drops the whole escape.
    EXPECT_EQ(EscapeControls("ab\ncd", 4), R"(ab\n)");
    EXPECT_EQ(EscapeControls("a木", 3), "a");
    EXPECT_EQ(EscapeControls("a\xFF\xFF", 8), R"(a\xFF)");
    EXPECT_EQ(EscapeControls("abc", 0), "");
}

TEST(Containers, KeepOrderAndThrowWhenMisused) {
    Dictionary<std::string, int> counts{{"c", 1}, {"a", 2}, {"b", 3}};
    // Setting a key that exists keeps its place, while removing and adding it again moves it to
    // the end, hence c, b, a.
    counts.Set("c", 4);
    counts.Remove("a");
    counts["a"] = 5;
    EXPECT_THAT(Dictionary(counts).Keys(), ElementsAre("c", "b", "a"));
    EXPECT_THROW(counts.At("d"), std::out_of_range);
    EXPECT_THROW(List<int>{1}[-1], std::out_of_range);
    EXPECT_THROW(*Shared<int>(), std::logic_error);
}

TEST(Events, RaiseOverASnapshotAndRemoveOneEntry) {
    struct Counter {
        void Add(int amount) { total += amount; }
        int total = 0;
    } counter;
    Event<int> event;
    event.Add([&](int) { event.Remove(&counter, &Counter::Add); });
    event.Add(&counter, &Counter::Add);
    event.Add(&counter, &Counter::Add);
    // The first raise still calls both entries of its snapshot (2), though one is removed
    // meanwhile. The second finds one left (2 + 10 = 12) and the third none.
    for (const int amount : {1, 10, 100}) event.Raise(amount);
    EXPECT_EQ(counter.total, 12);
}

TEST_F(RuntimeTest, StaticsAndDrawsStartAfreshInEachRun) {
    static PerRun<int> counter{5};
    Start();
    ++*counter;
    // The second run makes no fork and still draws the same first value, so a fork leaves the main
    // sequence where it was.
    Random::Fork().Next();
    const float first = Random::Value();
    Restart();
    EXPECT_EQ(*counter, 5);
    EXPECT_EQ(Random::Value(), first);

    // Forced draws are used up in order. A draw of 1 reaches the end of a float range, here with
    // its bounds reversed, but an int range leaves out its upper bound.
    Random::Force({1, 1, 0});
    EXPECT_EQ(Random::Range(3.f, -1.f), -1);
    EXPECT_EQ(Random::Range(0, 4), 3);
    EXPECT_EQ(Random::Range(0, 4), 0);
}

} // namespace
