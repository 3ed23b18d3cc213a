/*
 * Writes JSON trees in the stored form and judges which texts and numbers fit it. Append recurses
 * through the tree and leaves strings to AppendString and real numbers to AppendReal. AppendReal
 * and ReadWritable share the test CanBeReadBack, so a tree that ReadWritable returns has no real
 * number that Write would refuse.
 */
#include "game/core/json_text.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/base/text.h"

namespace Varn::JsonText {

namespace {

using namespace engine;

/// Copying and writing a tree recurse, so a far deeper one would overflow the stack.
constexpr int MaxDepth = 100;

void AppendString(std::string& out, std::string_view text) {
    out += '"';
    for (const char16_t unit : ToUtf16(text)) {
        switch (unit) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\f': out += "\\f"; break;
            case '\b': out += "\\b"; break;
            default:
                if (unit >= ' ' && unit <= '~') {
                    out += static_cast<char>(unit);
                } else {
                    out += fmt::format("\\u{:04X}", static_cast<unsigned>(unit));
                }
        }
    }
    out += '"';
}

/// Rounding to 15 digits carries the very largest doubles out of range.
bool CanBeReadBack(double number) {
    // The largest double, 1.7976931348623157E308, rounds up to 1.79769313486232E308, which is
    // beyond the range.
    const std::optional<double> readBack = std::isfinite(number) ? ParseDouble(ToText(number)) : std::nullopt;
    return readBack && std::isfinite(*readBack);
}

void AppendReal(std::string& out, double number) {
    const std::string text = ToText(number);
    if (!CanBeReadBack(number)) throw std::invalid_argument(text + " has no JSON form");
    out += text;
    // A real 3 is written as 3.0, because a bare 3 would be read back as an integer node.
    if (text.find_first_of(".E") == std::string::npos) out += ".0";
}

void Append(std::string& out, const Json& value) {
    if (value.is_structured()) {
        out += value.is_object() ? '{' : '[';
        for (auto member = value.begin(); member != value.end(); ++member) {
            if (member != value.begin()) out += ',';
            if (value.is_object()) {
                AppendString(out, member.key());
                out += ':';
            }
            Append(out, *member);
        }
        out += value.is_object() ? '}' : ']';
    } else if (value.is_string()) {
        AppendString(out, value.get_ref<const std::string&>());
    } else if (value.is_number_float()) {
        AppendReal(out, value.get<double>());
    } else {
        out += value.dump();
    }
}

} // namespace

std::string Write(const Json& value) {
    std::string text;
    Append(text, value);
    return text;
}

Json ReadWritable(const std::string& text) {
    bool writable = true;
    const auto inspect = [&writable](int depth, Json::parse_event_t, const Json& node) {
        writable =
            writable && depth <= MaxDepth && (!node.is_number_float() || CanBeReadBack(node.get<double>()));
        // False makes the parser discard what is nested too deeply. A number that cannot be stored
        // only clears the flag, and the finished tree is then refused below.
        return depth <= MaxDepth;
    };
    Json tree = Json::parse(text, inspect, /*allow_exceptions=*/false);
    // A syntax error yields a discarded tree, as exceptions are off. The text "null" gives the
    // same result as a failure.
    return writable && !tree.is_discarded() ? tree : nullptr;
}

std::optional<std::int64_t> LongOf(const Json& node) {
    if (!node.is_number_integer()) return std::nullopt;
    // The parser holds non-negative integers as unsigned, so 9223372036854775808 would turn
    // negative in the conversion below.
    if (node.is_number_unsigned() && !std::in_range<std::int64_t>(node.get<std::uint64_t>()))
        return std::nullopt;
    return node.get<std::int64_t>();
}

std::optional<int> IntOf(const Json& node) {
    const std::optional<std::int64_t> number = LongOf(node);
    // Without this test, 5000000000 would be cut to its low 32 bits by the cast.
    if (!number || !std::in_range<int>(*number)) return std::nullopt;
    return static_cast<int>(*number);
}

} // namespace Varn::JsonText
