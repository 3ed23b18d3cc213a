/*
 * Lays out text and checks line breaks, tags, pen positions and the atlas that glyphs are drawn
 * into. Widths come from laying out sample strings, so the cases do not depend on the measures of
 * the font. The atlas is shared by everything drawn in a frame, which is why its test fills it up
 * and then runs a frame.
 */
#include <gmock/gmock.h>

#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "support/runtime_fixture.h"

namespace {

using testing::ElementsAre;

class TextLayoutTest : public RuntimeTest {
protected:
    TextLayoutTest() { Start(); }

    static float WidthOf(std::string_view text) { return LayOutText(text, {.size = 10}).size.x; }

    /// The letters without blanks, and "|" between lines.
    static std::string Lines(const TextLayout& layout) {
        std::u32string lines;
        for (std::size_t i = 0; i < layout.letters.size(); ++i) {
            // A new line is seen by the height of the pen alone, so letters of one line must share
            // exactly the same height.
            if (i > 0 && layout.letters[i].pen.y != layout.letters[i - 1].pen.y) lines += '|';
            lines += layout.letters[i].icon == Letter::NoIcon ? layout.letters[i].code : '*';
        }
        return ToUtf8(lines);
    }
};

TEST_F(TextLayoutTest, BreaksLinesWhereAReaderExpects) {
    // The text is wrapped to the width of `asWideAs`. A blank at the break takes no width, a
    // hyphen stays with the word before it, but a minus stays with its number. Chinese may break
    // between characters, except that a comma or closing bracket may not begin a line and an
    // opening bracket may not end one. A word is cut only if it is wider than a whole line.
    const struct {
        const char* text;
        const char* asWideAs;
        const char* lines;
        bool cutsWord = false;
    } cases[] = {
        {"one two three", "one two", "onetwo|three"},
        {"one\ntwo", "one two three", "one|two"},
        {"well-known", "well-kno", "well-|known"},
        {"gold -250", "gold -2", "gold|-250"},
        {"mmmmm", "mm", "mm|mm|m", true},
        {"收集木材和食物", "收集木", "收集木|材和食|物"},
        {"收集木，材", "收集木", "收集|木，材"},
        {"收集（木）", "收集木", "收集|（木）"},
        {"获得250个", "获得25", "获得|250个"},
    };
    for (const auto& each : cases) {
        const TextLayout layout = LayOutText(each.text, {.size = 10}, WidthOf(each.asWideAs));
        EXPECT_EQ(Lines(layout), each.lines);
        EXPECT_EQ(layout.cutsWord, each.cutsWord) << each.text;
    }
    // Three lines of 12, the empty one included.
    EXPECT_EQ(LayOutText("a\n\nb", {.size = 10}).size.y, 36);
    EXPECT_EQ(LayOutText("", {.size = 10}).size, Vec2());
}

TEST_F(TextLayoutTest, ReadsTagsAndPrintsWhatOnlyLooksLikeOne) {
    const TextLayout layout =
        LayOutText("a<color=red>b<color=#00FF0080>c</color>d</color>e<color=#yellow>f</color>", {});
    List<Color> colors;
    for (const Letter& letter : layout.letters) colors.push_back(letter.ColorIn(Colors::Blue));
    // Closing the inner colour goes back to red, the outer one. 80 in hexadecimal is 128 of 255,
    // and a name is understood after "#" too.
    EXPECT_THAT(colors, ElementsAre(Colors::Blue, Colors::Red, Colors::Green.WithAlpha(128 / 255.f),
                                    Colors::Red, Colors::Blue, Colors::Yellow));

    EXPECT_EQ(LayOutText("<sprite=7>12", {}).letters[0].icon, 7);
    // Unknown tags and lone brackets are printed, while a closing tag without an opening one
    // disappears.
    EXPECT_EQ(Lines(LayOutText("1<2<b>3</b><x>4</color><", {})), "1<23<x>4<");
    EXPECT_EQ(Lines(LayOutText("<b>x", {.richText = false})), "<b>x");
}

TEST_F(TextLayoutTest, AlignsEachLineToTheOrigin) {
    const TextLayout layout = LayOutText("中中\n中", {.size = 10, .align = TextAlign::BottomRight});
    // Each line ends at x = 0: two characters of 10 begin at -20, one at -10. The lines are 12
    // apart and the last is the lowest. The line break itself makes no letter.
    EXPECT_EQ(layout.letters[0].pen, Vec2(-20, 14.5f));
    EXPECT_EQ(layout.letters[2].pen, Vec2(-10, 2.5f));
}

TEST_F(TextLayoutTest, AFullAtlasKeepsItsGlyphsForTheFrameAndThenStartsAfresh) {
    const auto inkOf = [](const Glyph& glyph) {
        const Rect area{glyph.uv.min * float{GlyphAtlas::Size}, glyph.uv.max * float{GlyphAtlas::Size}};
        int ink = 0;
        // The top of the glyph has the smaller row, so rows run from `max` to `min`.
        for (int y = ToInt(area.max.y); y < ToInt(area.min.y); ++y) {
            for (int x = ToInt(area.min.x); x < ToInt(area.max.x); ++x)
                ink += GlyphAtlas::Pixels()[y * GlyphAtlas::Size + x];
        }
        return ink;
    };
    const Glyph first = GlyphAtlas::Find({U'中', 40});
    const int ink = inkOf(first);
    EXPECT_GT(ink, 0);
    EXPECT_GT(inkOf(GlyphAtlas::Find({U'中', 40, false, 2})), ink);

    // Asks for ever more large glyphs until one comes back without ink, as there is no room left.
    // Glyphs handed out earlier in the frame must keep their pixels, and after the frame the one
    // that failed finds room.
    char32_t code = U'丰';
    while (inkOf(GlyphAtlas::Find({code, 256})) > 0) ++code;
    EXPECT_EQ(inkOf(first), ink);
    RunFrames();
    EXPECT_GT(inkOf(GlyphAtlas::Find({code, 256})), 0);
}

} // namespace
