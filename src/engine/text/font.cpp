/*
 * Finds an installed font through fontconfig, measures and renders its glyphs with FreeType, and
 * packs them into one square atlas with a byte per pixel. Font::Advance needs the typeface alone;
 * GlyphAtlas::Find renders a glyph on its first request and afterwards answers from a map. Changed
 * rows add up until TakeChangedRows collects them. The atlas is cleared only when a new frame
 * begins, so a Glyph holds for the frame in which it was found and has to be looked up again in
 * the next.
 */
#include "engine/text/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/base/per_run.h"
#include "engine/base/time.h"

namespace engine {

namespace {

constexpr const char* PreferredFamily = "WenQuanYi Micro Hei";
// A sample of both scripts that a font must contain to be accepted; the preferred family only sets
// the order of the search.
constexpr std::u32string_view RequiredCharacters = U"Az9中文";
/// How much thicker a bold stroke is, in ems.
constexpr float BoldWeight = 0.04f;
/// FreeType measures in 64ths of a pixel.
constexpr int SubPixels = 64;

// The deleter is a type without state, and unique_ptr does not call it for null.
template <class T, auto Free>
using Owned = std::unique_ptr<T, decltype([](T* held) { Free(held); })>;

// A font collection holds several faces in one file, so the path alone does not name a font.
struct FontFile {
    std::string path;
    int faceIndex = 0;
};

// The character set stays the property of the pattern and is not freed here. A pattern without one
// fails the first test, so the null pointer is not read.
bool CoversBothLanguages(const FcPattern* font) {
    FcCharSet* characters = nullptr;
    return FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) == FcResultMatch &&
           std::ranges::all_of(RequiredCharacters,
                               [&](char32_t c) { return FcCharSetHasChar(characters, c); });
}

// The best match for a family that is not installed is some font without Chinese, so each one is examined.
FontFile FindFontFile() {
    const Owned<FcConfig, FcConfigDestroy> config(FcInitLoadConfigAndFonts());
    const Owned<FcPattern, FcPatternDestroy> wish(
        FcNameParse(reinterpret_cast<const FcChar8*>(PreferredFamily)));
    // FcFontSort expects a pattern that has been through both substitutions.
    FcConfigSubstitute(config.get(), wish.get(), FcMatchPattern);
    FcDefaultSubstitute(wish.get());

    FcResult result = FcResultNoMatch;
    // FcFalse keeps the list untrimmed. Trimming drops fonts that add no characters to those
    // before them, which could remove the one font that covers both languages by itself.
    const Owned<FcFontSet, FcFontSetDestroy> fonts(
        FcFontSort(config.get(), wish.get(), FcFalse, nullptr, &result));
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        const FcPattern* font = fonts->fonts[i];
        FcChar8* path = nullptr;
        if (!CoversBothLanguages(font) || FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch)
            continue;
        // The path belongs to the font set, so it is copied before the set is freed. The face
        // index stays 0 when the pattern has none.
        FontFile file{reinterpret_cast<const char*>(path)};
        FcPatternGetInteger(font, FC_INDEX, 0, &file.faceIndex);
        return file;
    }
    throw std::runtime_error("no installed font covers English and Chinese: install fonts-wqy-microhei");
}

/// The coverage of one glyph, the top row first.
struct Bitmap {
    // `left` and `top` place the upper left corner relative to the pen on the baseline, with up as
    // positive. The coverage has no padding between rows and is empty for a glyph such as a space.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

class Typeface {
public:
    Typeface() {
        // The search runs once per process and is shared by later typefaces. If it throws, the
        // next construction searches again.
        static const FontFile file = FindFontFile();
        FT_Library opened = nullptr;
        FT_Init_FreeType(&opened);
        // Owned before the face is opened, so the throw below still frees the library.
        library.reset(opened);
        if (FT_New_Face(opened, file.path.c_str(), file.faceIndex, &face) != 0) {
            throw std::runtime_error("cannot read the font " + file.path);
        }
    }

    // The result is in ems and fits every size, so the character alone is the key. An advance of
    // 1024 units in a font with 2048 per em gives 0.5.
    float Advance(char32_t code) {
        const auto [entry, isNew] = advances.try_emplace(code);
        if (isNew) {
            FT_Fixed units = 0;
            FT_Get_Advance(face, FT_Get_Char_Index(face, code), FT_LOAD_NO_SCALE, &units);
            entry->second = static_cast<float>(units) / static_cast<float>(face->units_per_EM);
        }
        return entry->second;
    }

    Bitmap Render(const GlyphKey& key) {
        FT_Set_Pixel_Sizes(face, 0, key.pixelSize);
        // Emboldening and shifting need an outline, so embedded bitmaps are refused. Light hinting
        // moves points only vertically and leaves the horizontal quarter steps intact.
        if (FT_Load_Char(face, key.code, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return {};
        if (key.bold)
            FT_Outline_Embolden(&face->glyph->outline, ToInt(BoldWeight * key.pixelSize * SubPixels));
        // The shift counts quarters of a pixel: 3 becomes 3 * 64 / 4 = 48 units, or 0.75 pixels.
        FT_Outline_Translate(&face->glyph->outline, FT_Pos{key.shift} * SubPixels / 4, 0);

        FT_Glyph glyph = nullptr;
        if (FT_Get_Glyph(face->glyph, &glyph) != 0) return {};
        if (key.outline > 0) Grow(glyph, key.outline);
        const bool rendered = FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0;
        // On success the call above has freed the outline and put the bitmap in its place; on
        // failure the outline is still there. Taking ownership only now frees whichever is left.
        const Owned<FT_GlyphRec, FT_Done_Glyph> owner(glyph);
        return rendered ? Copy(*reinterpret_cast<FT_BitmapGlyph>(glyph)) : Bitmap{};
    }

private:
    void Grow(FT_Glyph& glyph, int pixels) const {
        FT_Stroker stroker = nullptr;
        if (FT_Stroker_New(library.get(), &stroker) != 0) return;
        FT_Stroker_Set(stroker, FT_Fixed{pixels} * SubPixels, FT_STROKER_LINECAP_ROUND,
                       FT_STROKER_LINEJOIN_ROUND, 0);
        // Takes the outer border, so the shape grows by `pixels` on each side. The call replaces
        // the glyph, which is why it is passed by reference. Without a stroker the glyph stays as
        // it was.
        FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
        FT_Stroker_Done(stroker);
    }

    static Bitmap Copy(const FT_BitmapGlyphRec& glyph) {
        Bitmap bitmap{glyph.left, glyph.top, static_cast<int>(glyph.bitmap.width),
                      static_cast<int>(glyph.bitmap.rows)};
        for (std::ptrdiff_t y = 0; y < bitmap.height; ++y) {
            // The pitch is the distance between rows in bytes and may differ from the width, so
            // rows are copied one by one.
            const std::uint8_t* row = glyph.bitmap.buffer + y * glyph.bitmap.pitch;
            bitmap.coverage.insert(bitmap.coverage.end(), row, row + bitmap.width);
        }
        return bitmap;
    }

    Owned<FT_LibraryRec_, FT_Done_FreeType> library;
    FT_Face face = nullptr; ///< Freed with the library.
    std::unordered_map<char32_t, float> advances;
};

PerRun<Typeface> typeface;

/// Packs glyphs side by side on shelves.
class Atlas {
public:
    static constexpr int Size = GlyphAtlas::Size;

    // The key is clamped before it is packed, so requests that end up alike share one entry. A
    // glyph that finds no room comes back empty and is remembered as such until the atlas is
    // cleared.
    Glyph Find(GlyphKey key) {
        // Only between frames, since the glyphs already handed out must stay where they are.
        if (frame != Time::Frame() && usedRows > CrowdedRows) Clear();
        frame = Time::Frame();

        key.pixelSize = Clamp(key.pixelSize, 1, Size);
        key.outline = Clamp(key.outline, 0, key.pixelSize);
        const auto [entry, isNew] = glyphs.try_emplace(Packed(key));
        if (isNew) entry->second = Add(typeface->Render(key));
        return entry->second;
    }

    GlyphAtlas::Rows TakeChangedRows() {
        const GlyphAtlas::Rows rows{firstChanged, std::max(endChanged - firstChanged, 0)};
        // An empty span, written so that the next min and max in MarkChanged take over its values.
        firstChanged = Size;
        endChanged = 0;
        return rows.count > 0 ? rows : GlyphAtlas::Rows{};
    }

    std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(std::size_t{Size} * Size);

private:
    static constexpr int CrowdedRows = Size * 3 / 4;
    /// Blank pixels around each glyph, so that filtering never reaches a neighbour.
    static constexpr int Gutter = 1;
    static constexpr int ShelfStep = 8;

    struct Shelf {
        int top = 0;
        int height = 0;
        int usedWidth = 0;
    };

    // The code starts at bit 32, the size at 16, the outline at 3 and the shift at 1, with bold in
    // bit 0. Fields stay apart only while the shift is 0 to 3 and the outline is below 8192.
    static std::uint64_t Packed(const GlyphKey& key) {
        return std::uint64_t{key.code} << 32 | key.pixelSize << 16 | key.outline << 3 | key.shift << 1 |
               int{key.bold};
    }

    /// Null when the atlas is full.
    Shelf* ShelfFor(int width, int height) {
        // Rounding up lets glyphs of similar height share a shelf: 13 and 16 both become 16, while
        // 17 becomes 24.
        height = (height + ShelfStep - 1) / ShelfStep * ShelfStep;
        for (Shelf& shelf : shelves) {
            if (shelf.height == height && shelf.usedWidth + width <= Size) return &shelf;
        }
        if (width > Size || usedRows + height > Size) return nullptr;
        usedRows += height;
        // The new shelf starts where the used rows ended before. The pointer holds only until
        // another shelf is added, as the vector may then move.
        return &shelves.emplace_back(usedRows - height, height);
    }

    Glyph Add(const Bitmap& bitmap) {
        const int width = bitmap.width + 2 * Gutter;
        const int height = bitmap.height + 2 * Gutter;
        Shelf* shelf = bitmap.coverage.empty() ? nullptr : ShelfFor(width, height);
        if (!shelf) return {};

        const int left = std::exchange(shelf->usedWidth, shelf->usedWidth + width);
        for (std::ptrdiff_t y = 0; y < bitmap.height; ++y) {
            std::copy_n(bitmap.coverage.begin() + y * bitmap.width, bitmap.width,
                        pixels.begin() + (shelf->top + Gutter + y) * Size + left + Gutter);
        }
        MarkChanged(shelf->top, shelf->top + height);

        // The bounds include the gutter. With left 1, top 10 and height 12, the corner is at 0,
        // -3.
        const Vec2 bottomLeft(bitmap.left - Gutter, bitmap.top - bitmap.height - Gutter);
        // Rows are stored from the top down while the bounds go up, so the bottom corner gets the
        // larger v.
        return {.bounds = {bottomLeft, bottomLeft + Vec2(width, height)},
                .uv = {Vec2(left, shelf->top + height) / float{Size},
                       Vec2(left + width, shelf->top) / float{Size}}};
    }

    void Clear() {
        // Old pixels must go, or they would show in the gutters of glyphs packed here later. The
        // rows are marked before `usedRows` is reset, which still tells how far the old content
        // reached.
        std::ranges::fill(pixels, 0);
        MarkChanged(0, usedRows);
        glyphs.clear();
        shelves.clear();
        usedRows = 0;
    }

    // Keeps a single span, so rows between two changes count too: 0 to 16 and 40 to 48 give 0 to
    // 48.
    void MarkChanged(int first, int end) {
        firstChanged = std::min(firstChanged, first);
        endChanged = std::max(endChanged, end);
    }

    std::unordered_map<std::uint64_t, Glyph> glyphs;
    std::vector<Shelf> shelves;
    int usedRows = 0;
    int frame = 0;
    // Starts with all rows changed, so the first TakeChangedRows hands over the whole atlas.
    int firstChanged = 0;
    int endChanged = Size;
};

PerRun<Atlas> atlas;

} // namespace

float Font::Advance(char32_t code, bool bold) {
    // Bold adds the same share of an em by which Render thickens the strokes, so spacing keeps up
    // with the wider glyphs.
    return typeface->Advance(code) + (bold ? BoldWeight : 0);
}

Glyph GlyphAtlas::Find(const GlyphKey& key) {
    return atlas->Find(key);
}

const std::vector<std::uint8_t>& GlyphAtlas::Pixels() {
    return atlas->pixels;
}

GlyphAtlas::Rows GlyphAtlas::TakeChangedRows() {
    return atlas->TakeChangedRows();
}

} // namespace engine
