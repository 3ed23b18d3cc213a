#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/json_fwd.h"

/// JSON in the form in which the game stores it.
namespace Varn::JsonText {

/// Compact and pure ASCII, with upper-case \u escapes. A real number has at most 15 significant digits, and
/// always a "." or an "E". Throws for a number that could not be read back, such as NaN.
std::string Write(const engine::Json& value);
/// Null unless the text is JSON that Write can store again: nested to a sane depth, and with no number at the
/// very edge of the range.
engine::Json ReadWritable(const std::string& text);

// Empty unless the node is an integer that fits.
std::optional<int> IntOf(const engine::Json& node);
std::optional<std::int64_t> LongOf(const engine::Json& node);

} // namespace Varn::JsonText
