#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/dictionary.h"
#include "engine/base/math.h"
#include "engine/base/object.h"

namespace engine {

class Sprite;

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// The point of a box that an alignment names, from (0, 0) at the bottom left to (1, 1).
Vec2 AlignmentPoint(TextAlign align);

struct TextStyle {
    /// The height of an em, in whatever unit the layout is to have.
    float size = 1;
    bool bold = false;
    /// Whether <color=...>, <b>, <sprite=N>, <wiggle> and <rot> are read as tags. Any other is printed.
    bool richText = true;
    TextAlign align = TextAlign::Center;
    float lineSpacing = 1;
};

/// A letter or an inline icon, with the look that the tags around it give it.
struct Letter {
    static constexpr int NoIcon = -1;

    char32_t code = 0;
    /// The number in a sprite tag.
    int icon = NoIcon;
    bool bold = false;
    bool wiggles = false;
    bool rotates = false;
    /// Set inside a colour tag.
    std::optional<Color> color;

    /// Where it starts on the baseline, and how far it reaches from there.
    Vec2 pen;
    float advance = 0;

    /// Its colour in a text of the given one, whose opacity holds inside tags too.
    Color ColorIn(Color text) const { return color ? color->WithAlpha(color->a * text.a) : text; }
    /// The square that an icon fills.
    Rect IconRect() const;
};

/// A text set in lines. Y points up, and the origin is the point of the block that the alignment names.
struct TextLayout {
    /// Without blanks and line ends.
    std::vector<Letter> letters;
    Vec2 size;
    int lineCount = 0;
    /// Whether a word had to be cut in two.
    bool cutsWord = false;
};

/// The pictures that a text shows for its sprite tags, by the number in the tag.
using TextIcons = Dictionary<std::string, Ref<Sprite>>;

/// Empty for a letter that is no icon, and for an icon whose number has no picture.
Ref<Sprite> IconOf(const TextIcons& icons, const Letter& letter);

inline constexpr float NoWrap = std::numeric_limits<float>::infinity();

/// Lines break after blanks and hyphens and between Chinese characters, and inside a word only when it is
/// wider than a line. The result scales with the size exactly, so it is the same on every screen.
TextLayout LayOutText(std::string_view text, const TextStyle& style, float maxWidth = NoWrap);

} // namespace engine
