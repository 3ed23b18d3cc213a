/*
 * Offers independent helpers for time, text, comparison, weighted choice and scene objects. The
 * time helpers belong together: CurrentTime squeezes the wall clock into an int by keeping only
 * its place within a period of a billion seconds, and IntTimeToDateTime adds the start of the
 * period back. The clock is read once per frame and kept for the run, so callers within a frame
 * get the same second.
 */
#include "game/core/utility.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "engine/content/reflect.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/core/convert_tools.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/ui/language_pitch.h"

namespace Utility {

namespace {

constexpr std::int64_t SecondsFrom1601To1970 = 11'644'473'600;
constexpr std::int64_t ClockPeriod = 1'000'000'000;
// The period covers Unix seconds from 1,355,526,400 up to 2,355,526,400. A time outside it would
// come back from IntTimeToDateTime shifted by whole periods.
constexpr std::int64_t CurrentPeriodStart = 13 * ClockPeriod;
constexpr std::int64_t TicksPerSecond = 10'000'000;

struct WallClock {
    /// The real time of the frame in which `currentTime` was read.
    double timeLock = -1;
    int currentTime = 0;
};

PerRun<WallClock> wallClock;

std::int64_t TicksSince1601() {
    const double now = Time::UnixSeconds();
    // Whole seconds and fraction are converted apart, because a tick count of this size has more
    // digits than a double can hold exactly.
    const double whole = std::floor(now);
    return (static_cast<std::int64_t>(whole) + SecondsFrom1601To1970) * TicksPerSecond +
           static_cast<std::int64_t>((now - whole) * TicksPerSecond);
}

DateTime DateAt(std::int64_t secondsSince1601) {
    using namespace std::chrono;
    const sys_seconds moment{seconds(secondsSince1601 - SecondsFrom1601To1970)};
    // Rounding down, not towards zero, keeps a moment before 1970 on its own day. The result is in
    // UTC.
    const sys_days midnight = floor<days>(moment);
    const year_month_day date(midnight);
    const hh_mm_ss time(moment - midnight);
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count())};
}

std::string DateText(const DateTime& d) {
    return fmt::format("{}-{:02}-{:02} {:02}:{:02}:{:02}", d.year, d.month, d.day, d.hour, d.minute,
                       d.second);
}

std::string TwoDigits(int number) {
    return (number <= 9 ? "0" : "") + ToText(number);
}

/// As declared, without namespaces, outer classes and template arguments.
std::u16string PlainName(const std::type_info& type) {
    // __cxa_demangle allocates with malloc, hence the release with free. It returns null on
    // failure, and the raw name is used then.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    std::string_view name = readable ? readable.get() : type.name();
    // Template arguments are cut first, since they may contain colons: "A::Box<B::C>" becomes
    // "A::Box" and then "Box". Without a colon, rfind gives npos, and adding 1 wraps to 0, which
    // keeps the whole name.
    name = name.substr(0, name.find('<'));
    return ToUtf16(name.substr(name.rfind(':') + 1));
}

} // namespace

int CurrentTime() {
    WallClock& clock = *wallClock;
    if (clock.timeLock != Time::RealExact()) {
        clock.timeLock = Time::RealExact();
        // Unix second 1,700,000,000 is 13,344,473,600 since 1601 and becomes 344,473,600. The
        // remainder stays below a billion, so it fits an int.
        clock.currentTime = static_cast<int>(TicksSince1601() / TicksPerSecond % ClockPeriod);
    }
    return clock.currentTime;
}

DateTime IntTimeToDateTime(int t) {
    const DateTime date = DateAt(CurrentPeriodStart + t);
    const std::int64_t ticks = TicksSince1601();
    Log::Error("待转换时间  " + ToText(t));
    Log::Error(DateText(date));
    Log::Error("现在时间转  " + ToText(CurrentTime()));
    Log::Error(DateText(DateAt(ticks / TicksPerSecond)));
    Log::Error(ToText(ticks));
    return date;
}

int SecondsBetween(int from, int to) {
    // Widened before subtracting, since the difference of two ints can overflow. From
    // -2,000,000,000 to 2,000,000,000 the result is clamped to 2,147,483,647.
    const std::int64_t seconds = std::int64_t{to} - from;
    return static_cast<int>(
        std::clamp<std::int64_t>(seconds, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string IntToTimeString(int timer) {
    constexpr int Hour = 3600;
    constexpr int Minute = 60;
    // Hours appear only when there are some, and without padding: 3725 gives "1:02:05" and 125
    // gives "02:05".
    const std::string hours = timer >= Hour ? ToText(timer / Hour) + ":" : "";
    return hours + TwoDigits(timer % Hour / Minute) + ":" + TwoDigits(timer % Minute);
}

std::string PercentText(float fraction) {
    return ToFixed(fraction * 100, 1) + "%";
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (char& letter : lower) {
        // Only ASCII capitals change, so the bytes of other UTF-8 characters pass through
        // untouched.
        if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    }
    return lower;
}

std::string ColorToString(Color32 color) {
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", color.r, color.g, color.b, color.a);
}

void SetTextManyLanguage(Ref<Text> text, int key) {
    text->Node().GetOrAddComponent<LanguagePitch>()->SetKey(key);
}

void BugLog(std::string_view error) {
    // Throws, so nothing after the call runs unless the caller catches it.
    throw std::logic_error(fmt::format("BUG：{}   Time={}", error, ToText(Time::Game())));
}

bool Comparison(float a, float b, ComparisonType op) {
    switch (op) {
        // Equality is exact, with no tolerance for rounding.
        case ComparisonType::Equal: return a == b;
        case ComparisonType::NotEqual: return a != b;
        case ComparisonType::Greater: return a > b;
        case ComparisonType::GreaterOrEqual: return a >= b;
        case ComparisonType::Less: return a < b;
        case ComparisonType::LessOrEqual: return a <= b;
    }
    return false;
}

std::string ComparisonToString(ComparisonType op) {
    switch (op) {
        case ComparisonType::Less: return LanguageConfig::Get(224);
        case ComparisonType::LessOrEqual: return LanguageConfig::Get(225);
        case ComparisonType::Equal: return LanguageConfig::Get(226);
        case ComparisonType::NotEqual: return LanguageConfig::Get(227);
        case ComparisonType::Greater: return LanguageConfig::Get(228);
        case ComparisonType::GreaterOrEqual: return LanguageConfig::Get(229);
    }
    return {};
}

int CompareClasses(const std::type_info& self, const std::type_info& other) {
    if (self == other) return 0;
    // An earlier name gives 1, the reverse of the usual sign: "Enemy" against "Hero" gives 1.
    return PlainName(self) <= PlainName(other) ? 1 : -1;
}

int RandomIndex(const List<float>& weights) {
    float total = 0;
    std::string trace;
    for (const float weight : weights) {
        total += weight;
        trace += ToText(weight) + "|";
    }
    const float draw = Random::Range(0.f, total);
    Log::Error(trace + "   随机数=" + ToText(draw));

    float sum = 0;
    for (int index = 0; index < weights.Count(); ++index) {
        sum += weights[index];
        // Weights 1, 3 and 6 have the running sums 1, 4 and 10, so a draw of 3.5 picks index 1.
        if (sum >= draw) {
            Log::Error("随机结果index=" + ToText(index));
            return index;
        }
    }
    // An empty list ends here, so a caller must not take 0 as proof that there is an entry.
    return 0;
}

void DestroyObjectOf(const UntypedRef& element) {
    const auto object = Ref<Object>::Unchecked(element);
    const Ref<Component> component = object.As<Component>();
    // The element may be a component or an object. For a component its whole object is destroyed.
    const Ref<SceneObject> node = component ? Ref<SceneObject>(component->Node()) : object.As<SceneObject>();
    Destroy(node);
    // Destruction follows drawing, so a row would be seen for a frame beside the one that replaces it.
    if (node && node->GetComponent<Widget>()) node->SetActive(false);
}

const List<Ref<SingleScriptableObject>>& SingleSobjs() {
    return Registry().Ssos;
}

int GetMapIndex(Ref<SceneObject> object) {
    // Relies on the object's scene being named by its map number, such as "1".
    return ConvertTools::Parse<int>(object->GetScene()->Name());
}

} // namespace Utility

REFLECT_ENUM(Utility::ComparisonType, Equal, NotEqual, Greater, GreaterOrEqual, Less, LessOrEqual);
