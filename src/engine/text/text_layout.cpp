/*
 * Reads a marked-up text into placed letters. MarkupReader first turns the characters and tags
 * into a flat list of letters with looks and advances, then FirstLine repeatedly measures off the
 * next line, and LayOutText gives that line's letters their pens. Blanks and line ends stay in the
 * list until every line is placed, because line lengths count them. Only then are they erased, and
 * the block is shifted so that the point its alignment names becomes the origin.
 */
#include "engine/text/text_layout.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/base/text.h"
#include "engine/content/reflect.h"
#include "engine/text/font.h"

namespace engine {

namespace {

/// Stands in for an inline icon.
constexpr char32_t IconCode = U'\uFFFC';
/// The part of an icon that hangs below the baseline.
constexpr float IconDescent = 0.15f;
/// A text still fits a width that was worked out from its own, whatever rounding did to that.
constexpr float WidthTolerance = 1.0001f;

// A name matches with or without a leading '#', so both "red" and "#red" are found. Any other
// value goes to ParseColor whole, with its '#'.
std::optional<Color> ColorOfTag(std::string_view value) {
    static constexpr std::pair<std::string_view, Color> Named[] = {
        {"white", Colors::White}, {"black", Colors::Black}, {"grey", Colors::Grey},     {"red", Colors::Red},
        {"green", Colors::Green}, {"blue", Colors::Blue},   {"yellow", Colors::Yellow},
    };
    for (const auto& [name, color] : Named) {
        if (value.substr(value.starts_with('#') ? 1 : 0) == name) return color;
    }
    return ParseColor(value);
}

/// Turns a text into letters that have their look and their advance, but no place yet.
class MarkupReader {
public:
    explicit MarkupReader(const TextStyle& textStyle) : style(textStyle) {}

    // Moves the letters out, so a reader is good for one text; hence the && that lets it be called
    // on a temporary only.
    std::vector<Letter> Read(std::u32string_view text) && {
        letters.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            // The search stops at a second '<' too. In "a < <b>x" the first '<' is therefore
            // printed, and the second still opens a tag.
            const std::size_t close =
                style.richText && text[i] == '<' ? text.find_first_of(U"<>", i + 1) : text.npos;
            if (close != text.npos && text[close] == '>' &&
                ApplyTag(ToUtf8(text.substr(i + 1, close - i - 1)))) {
                i = close;
            } else if (text[i] != '\r') {
                Add(text[i] == '\t' ? U' ' : text[i]);
            }
        }
        return std::move(letters);
    }

private:
    void Add(char32_t code, int icon = Letter::NoIcon) {
        // The new letter copies the look of the moment, so later tags do not touch letters already
        // read.
        Letter& letter = letters.emplace_back(look);
        letter.code = code;
        letter.icon = icon;
        // A bold style cannot be switched off by </b>. This comes before the advance, which
        // depends on the weight.
        letter.bold |= style.bold;
        letter.advance = style.size * (icon == Letter::NoIcon ? Font::Advance(code, letter.bold) : 1);
    }

    /// False when it is no tag.
    bool ApplyTag(std::string_view tag) {
        const bool opens = !tag.starts_with('/');
        const std::size_t equals = tag.find('=');
        const std::string_view name = tag.substr(0, equals).substr(opens ? 0 : 1);
        const std::string_view value = equals == tag.npos ? "" : tag.substr(equals + 1);

        // The current colour is pushed even when the value gives no colour, so that the closing
        // tag still finds its partner.
        if (name == "color" && opens) {
            outerColors.push_back(look.color);
            if (const std::optional<Color> color = ColorOfTag(value)) look.color = color;
        } else if (name == "color") {
            // A closing tag without an opening one changes nothing, but counts as a tag and is not
            // printed.
            if (outerColors.empty()) return true;
            look.color = outerColors.back();
            // An empty optional compares less than any number, so a value that gives none fails
            // here and the tag is printed as text.
            outerColors.pop_back();
        } else if (name == "sprite" && ParseInt(value) >= 0) {
            Add(IconCode, ParseInt(value).value_or(0));
        } else if (name == "b") {
            // The flags do not nest: one closing tag ends them however many were opened.
            look.bold = opens;
        } else if (name == "wiggle") {
            look.wiggles = opens;
        } else if (name == "rot") {
            look.rotates = opens;
        } else {
            return false;
        }
        return true;
    }

    TextStyle style;
    Letter look;
    // One entry for each open colour tag, to go back to when it closes. An empty entry stands for
    // the text's own colour.
    std::vector<std::optional<Color>> outerColors;
    std::vector<Letter> letters;
};

bool IsAmong(char32_t code, std::u32string_view set) {
    return set.find(code) != set.npos;
}

bool IsBlank(char32_t code) {
    return IsAmong(code, U" \u3000");
}

// The ranges also take in full-width punctuation such as U+FF0C, so MayBreakBetween has to rule
// that out first.
bool IsIdeographic(char32_t code) {
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFFEF) || code >= 0x20000;
}

// The order of the tests matters: blanks stay with the line before them, and punctuation that must
// not start or end a line outranks the ideographic rule. "well-known" may break after its hyphen,
// "-5" may not.
bool MayBreakBetween(char32_t before, char32_t after) {
    if (IsBlank(after)) return false;
    if (IsBlank(before)) return true;
    if (IsAmong(after, U"，。、！？：；）】》」』”’…％,.!?:;)]%") || IsAmong(before, U"（【《「『“‘(["))
        return false;
    const bool isMinusSign = after >= '0' && after <= '9';
    return (before == '-' && !isMinusSign) || IsIdeographic(before) || IsIdeographic(after);
}

struct Line {
    /// The number of letters that it uses up, with the blanks and the line end that follow them.
    std::size_t length = 0;
    float width = 0;
    bool cutsWord = false;
};

// Takes at least one letter from a list that is not empty, since nothing overflows while the width
// is 0. LayOutText's loop needs that to come to an end.
Line FirstLine(std::span<const Letter> letters, float maxWidth) {
    Line line;
    std::optional<Line> atLastBreak;
    float pen = 0;
    for (const Letter& letter : letters) {
        if (letter.code == '\n') return {line.length + 1, line.width};
        // A width above 0 means that a letter has been taken, so the index is valid. With advances
        // of 1 and a limit of 4, "ab cd" records length 3 and width 2 before 'c', and returns that
        // when 'd' reaches 5.
        if (line.width > 0 && MayBreakBetween(letters[line.length - 1].code, letter.code)) atLastBreak = line;

        // Blanks move the pen but not the width, so those at a line's end neither overflow it nor
        // push centred text aside.
        pen += letter.advance;
        if (!IsBlank(letter.code)) {
            if (pen > maxWidth && line.width > 0)
                return atLastBreak.value_or(Line{line.length, line.width, true});
            line.width = pen;
        }
        ++line.length;
    }
    return line;
}

} // namespace

// Relies on TextAlign listing three rows of three from the top left. Bottom is 7, which gives
// column 1 and row 2, and so (0.5, 0).
Vec2 AlignmentPoint(TextAlign align) {
    const int column = static_cast<int>(align) % 3;
    const int row = static_cast<int>(align) / 3;
    return Vec2(column, 2 - row) / 2.f;
}

// An icon's advance is also its height: with an advance of 20 it reaches from 3 below the baseline
// to 17 above.
Rect Letter::IconRect() const {
    const Vec2 corner = pen - Vec2(0, IconDescent * advance);
    return {corner, corner + advance};
}

Ref<Sprite> IconOf(const TextIcons& icons, const Letter& letter) {
    if (letter.icon == Letter::NoIcon) return {};
    const Ref<Sprite>* icon = icons.Find(ToText(letter.icon));
    return icon ? *icon : Ref<Sprite>();
}

TextLayout LayOutText(std::string_view text, const TextStyle& style, float maxWidth) {
    std::vector<Letter> letters = MarkupReader(style).Read(ToUtf32(text));
    const Vec2 alignment = AlignmentPoint(style.align);

    TextLayout layout;
    // A line end belongs to the line that it closes, so "a\n" makes one line and "a\n\n" two.
    for (std::span<Letter> rest = letters; !rest.empty(); ++layout.lineCount) {
        const Line line = FirstLine(rest, maxWidth * WidthTolerance);
        const float lineTop =
            static_cast<float>(layout.lineCount) * Font::LineHeight * style.lineSpacing * style.size;
        Vec2 pen(-line.width * alignment.x, -lineTop - Font::Ascent * style.size);
        for (Letter& letter : rest.first(line.length)) {
            letter.pen = pen;
            pen.x += letter.advance;
        }
        // Line spacing counts between lines but not below the last. Two lines of size 10 with a
        // spacing of 1.5 are 18 + 12 = 30 high.
        layout.size = {std::max(layout.size.x, line.width), lineTop + Font::LineHeight * style.size};
        layout.cutsWord |= line.cutsWord;
        rest = rest.subspan(line.length);
    }

    std::erase_if(letters, [](const Letter& letter) { return letter.code == '\n' || IsBlank(letter.code); });
    // Until here y = 0 was the top of the block. The shift is nothing for the top row, half the
    // height for the middle and all of it for the bottom.
    for (Letter& letter : letters) letter.pen.y += layout.size.y * (1 - alignment.y);
    layout.letters = std::move(letters);
    return layout;
}

} // namespace engine

REFLECT_ENUM(engine::TextAlign, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight);
