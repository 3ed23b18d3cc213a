#pragma once

// All text is UTF-8, and no conversion here depends on the locale.

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/list.h"

namespace engine {

/// At most 7 significant digits: "0.1", "12", "1E+07".
std::string ToText(float value);
/// At most 15 significant digits, in the same form.
std::string ToText(double value);

template <std::integral T>
std::string ToText(T value) {
    if constexpr (std::same_as<T, bool>) {
        return value ? "True" : "False";
    } else {
        return std::to_string(value);
    }
}

inline std::string ToText(std::string_view text) {
    return std::string(text);
}

/// Exactly `decimals` digits after the point. Rounds the digits that ToText shows, halves away from zero.
std::string ToFixed(float value, int decimals);

/// Replaces "{0}", "{1}" and so on; "{{" and "}}" stand for braces. Throws when an argument is missing.
std::string FillFormat(std::string_view format, std::span<const std::string> arguments);

template <class... Args>
std::string FormatText(std::string_view format, const Args&... arguments) {
    return FillFormat(format, List<std::string>{ToText(arguments)...});
}

/// The whole text must be the number; blanks around it and a leading "+" are allowed.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseLong(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

/// Cuts at every one of the separator characters and keeps empty pieces.
List<std::string> Split(std::string_view text, std::string_view separators);
std::string Join(std::span<const std::string> pieces, std::string_view separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
std::string_view Trim(std::string_view text);

inline bool ContainsText(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// The text on one line that shows what it holds. Line breaks, tabs and the other control characters become
/// escapes written as in C, such as \n, \x1B and \u2028, and so does each byte of a broken sequence. All else
/// stays as it is, a backslash too. The line ends before the first character or escape that would take it
/// past `longest` bytes.
std::string EscapeControls(std::string_view text, std::size_t longest = std::string_view::npos);

/// Broken sequences and lone surrogates become U+FFFD.
std::u32string ToUtf32(std::string_view text);
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u32string_view text);
std::string ToUtf8(std::u16string_view text);

} // namespace engine
