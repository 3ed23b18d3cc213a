/*
 * Converts between numbers and text, fills and splits strings, and translates between UTF-8,
 * UTF-16 and UTF-32. The parsers share ParseNumber, which accepts a text only as a whole. The
 * UTF-8 readers share DecodeUtf8, which takes one character at a time off the front of a view and
 * gives U+FFFD for malformed bytes, so bad input is replaced instead of stopping the conversion.
 * EncodeUtf8 does the same for code points that have no valid encoding.
 */
#include "engine/base/text.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

constexpr char32_t Replacement = 0xFFFD;

std::string GeneralText(double value, int digits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Zero is handled apart so that negative zero loses its sign.
    return value == 0 ? "0" : fmt::format("{:.{}G}", value, digits);
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    text = Trim(text);
    // from_chars rejects a leading plus, so it is dropped here. The plus of "+-5" stays, which
    // makes that text fail.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
    // Anything left over fails the whole parse, so "12px" gives nothing, as do an empty text and a
    // number out of range.
    if (error != std::errc() || end != text.end()) return {};
    return value;
}

bool IsSurrogate(char32_t code) {
    return code >= 0xD800 && code <= 0xDFFF;
}

/// Takes one character off the front of the text.
char32_t DecodeUtf8(std::string_view& text) {
    const auto take = [&text] {
        const auto byte = static_cast<unsigned char>(text.front());
        text.remove_prefix(1);
        return byte;
    };
    const unsigned char lead = take();
    if (lead < 0x80) return lead;
    // These are trailing bytes without a lead, or bytes that cannot lead a sequence.
    if (lead < 0xC0 || lead >= 0xF8) return Replacement;

    const int trailing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // Keeps the payload bits of the lead byte: five, four or three of them for one, two or three
    // trailing bytes.
    char32_t code = lead & (0x3F >> trailing);
    for (int i = 0; i < trailing; ++i) {
        // The byte that breaks the sequence is not taken, so it is read next as a character of its
        // own: E2 followed by "A" gives U+FFFD and then "A".
        if (text.empty() || (text.front() & 0xC0) != 0x80) return Replacement;
        code = code << 6 | (take() & 0x3F);
    }
    constexpr char32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
    // A code below the smallest for its length was written with too many bytes: C0 80 decodes to
    // 0, which is under 0x80.
    return code < Smallest[trailing] || code > 0x10FFFF || IsSurrogate(code) ? Replacement : code;
}

void EncodeUtf8(char32_t code, std::string& text) {
    if (code > 0x10FFFF || IsSurrogate(code)) code = Replacement;
    const int trailing = code < 0x80 ? 0 : code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    constexpr char32_t Lead[] = {0, 0xC0, 0xE0, 0xF0};
    // U+20AC needs two trailing bytes: the lead is E0 | 2 = E2, and the loop adds 82 and AC.
    text += static_cast<char>(Lead[trailing] | code >> (6 * trailing));
    for (int i = trailing - 1; i >= 0; --i) text += static_cast<char>(0x80 | ((code >> (6 * i)) & 0x3F));
}

/// How one character shows on a line: empty when it shows as itself.
std::string EscapeOf(char32_t code) {
    switch (code) {
        case '\n': return "\\n";
        case '\r': return "\\r";
        case '\t': return "\\t";
        default: break;
    }
    if (code < 0x20 || code == 0x7F) return fmt::format("\\x{:02X}", static_cast<unsigned>(code));
    // The second set of control characters, and the separators of lines and paragraphs.
    const bool isControl = (code >= 0x80 && code < 0xA0) || code == 0x2028 || code == 0x2029;
    return isControl ? fmt::format("\\u{:04X}", static_cast<unsigned>(code)) : "";
}

} // namespace

std::string ToText(float value) {
    return GeneralText(value, 7);
}

std::string ToText(double value) {
    return GeneralText(value, 15);
}

std::string ToFixed(float value, int decimals) {
    if (!std::isfinite(value)) return ToText(value);
    // Going through text both times keeps 0.35 a half, which it is not in binary.
    const double scale = std::pow(10.0, decimals);
    // With one decimal, 0.35 becomes 3.5 here and rounds to 4, giving "0.4". The second trip
    // through text removes the error that the multiplication may add.
    const double scaled = *ParseDouble(ToText(*ParseDouble(ToText(value)) * scale));
    const double rounded = std::round(scaled) / scale;
    // Rounding -0.04 to one decimal gives negative zero, which would print with a minus sign.
    return fmt::format("{:.{}f}", rounded == 0 ? 0 : rounded, decimals);
}

std::string FillFormat(std::string_view format, std::span<const std::string> arguments) {
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '{' && c != '}') {
            text += c;
        } else if (i + 1 < format.size() && format[i + 1] == c) {
            // A doubled brace stands for one; the increment skips its twin.
            text += format[i++];
        } else {
            // A lone closing brace gets no match, so it ends in the same exception as an unclosed
            // one.
            const std::size_t close = c == '{' ? format.find('}', i) : std::string_view::npos;
            const auto index = close == std::string_view::npos
                                   ? std::nullopt
                                   : ParseNumber<std::size_t>(format.substr(i + 1, close - i - 1));
            if (!index || *index >= arguments.size()) {
                throw std::invalid_argument(
                    fmt::format("the format \"{}\" does not fit {} arguments", format, arguments.size()));
            }
            text += arguments[*index];
            // Resumes after the closing brace, so braces inside an inserted argument are not read
            // as format.
            i = close;
        }
    }
    return text;
}

std::optional<int> ParseInt(std::string_view text) {
    return ParseNumber<int>(text);
}

std::optional<std::int64_t> ParseLong(std::string_view text) {
    return ParseNumber<std::int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseNumber<double>(text);
}

// Each character of `separators` cuts on its own. Neighbouring separators leave an empty piece, so
// "a,,b" cut at "," gives three pieces, and an empty text gives one empty piece.
List<std::string> Split(std::string_view text, std::string_view separators) {
    List<std::string> pieces;
    for (std::size_t cut; (cut = text.find_first_of(separators)) != std::string_view::npos;) {
        pieces.emplace_back(text.substr(0, cut));
        text.remove_prefix(cut + 1);
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    std::string text;
    for (const std::string& piece : pieces) {
        // Comparing addresses finds the first piece, which takes no separator even when it is
        // empty.
        if (&piece != pieces.data()) text += separator;
        text += piece;
    }
    return text;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at the front forever, so it leaves the text unchanged.
    // Inserted text is not searched again: replacing "aa" with "a" in "aaaa" gives "aa".
    for (std::size_t found; !from.empty() && (found = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, found)).append(to);
        text.remove_prefix(found + from.size());
    }
    return result.append(text);
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view Blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(Blanks);
    // Without this, substr would throw for a text of blanks alone.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

std::string EscapeControls(std::string_view text, std::size_t longest) {
    constexpr std::string_view WrittenReplacement = "\xEF\xBF\xBD";
    std::string line;
    while (!text.empty()) {
        const std::string_view rest = text;
        const char32_t code = DecodeUtf8(text);
        const std::string_view bytes = rest.substr(0, rest.size() - text.size());
        std::string piece;
        // A U+FFFD that really stands in the text decodes to the same code as malformed bytes.
        // Comparing the bytes tells them apart, so only the malformed ones are shown in hex.
        if (code == Replacement && bytes != WrittenReplacement) {
            for (const char byte : bytes) piece += fmt::format("\\x{:02X}", static_cast<unsigned char>(byte));
        } else {
            piece = EscapeOf(code);
        }
        const std::string_view shown = piece.empty() ? bytes : std::string_view(piece);
        // Stops before a piece that does not fit, so neither a character nor an escape is cut in
        // half. The line thus stays within `longest`, and the subtraction cannot wrap.
        if (shown.size() > longest - line.size()) break;
        line += shown;
    }
    return line;
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string codes;
    while (!text.empty()) codes += DecodeUtf8(text);
    return codes;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (const char32_t code : ToUtf32(text)) {
        if (code < 0x10000) {
            units += static_cast<char16_t>(code);
        } else {
            // U+1F600 becomes D83D DE00. The low half needs no subtraction, since 0x10000 has no
            // bits among the lowest ten.
            units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        }
    }
    return units;
}

std::string ToUtf8(std::u32string_view text) {
    std::string bytes;
    for (const char32_t code : text) EncodeUtf8(code, bytes);
    return bytes;
}

std::string ToUtf8(std::u16string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        const bool isPair =
            (code & 0xFC00) == 0xD800 && i + 1 < text.size() && (text[i + 1] & 0xFC00) == 0xDC00;
        // Joins both halves and steps past the second. A half without its partner goes on as it
        // is, and EncodeUtf8 turns it into U+FFFD.
        if (isPair) code = 0x10000 + ((code & 0x3FF) << 10) + (text[++i] & 0x3FF);
        EncodeUtf8(code, bytes);
    }
    return bytes;
}

} // namespace engine
