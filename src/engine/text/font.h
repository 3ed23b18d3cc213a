#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/math.h"

namespace engine {

/// The game's one typeface: an installed font that covers English and Chinese. Its first use throws when the
/// machine has none. Measures are in ems.
namespace Font {

inline constexpr float LineHeight = 1.2f;
/// From the top of a line to its baseline.
inline constexpr float Ascent = 0.95f;

float Advance(char32_t code, bool bold);

} // namespace Font

/// One rendering of a character.
struct GlyphKey {
    char32_t code = 0;
    /// The height of an em.
    int pixelSize = 0;
    bool bold = false;
    /// By how many pixels the shape is grown, to be drawn behind the plain one as its outline.
    int outline = 0;
    /// By how many quarters of a pixel, from 0 to 3, it is moved to the right.
    int shift = 0;
};

struct Glyph {
    /// In pixels from the pen, y up. Empty for a character that leaves no ink.
    Rect bounds;
    /// The texture coordinates of `bounds.min` and `bounds.max`; v is 0 at the atlas's first row.
    Rect uv;
};

/// One picture that holds every glyph in use, as a byte of coverage for each pixel.
namespace GlyphAtlas {

inline constexpr int Size = 2048;

/// Renders the glyph when it is new. The result is good for this frame only: a crowded atlas starts afresh.
Glyph Find(const GlyphKey& key);

/// Size rows of Size bytes.
const std::vector<std::uint8_t>& Pixels();

struct Rows {
    int first = 0;
    int count = 0;
};

/// The rows that have changed since the last call, for the one who keeps a copy of the picture.
Rows TakeChangedRows();

} // namespace GlyphAtlas

} // namespace engine
