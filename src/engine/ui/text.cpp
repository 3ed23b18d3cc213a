/*
 * Typesets a string for the rectangle of its widget and paints the letters. Typeset keeps the
 * finished layout in setting and makes a new one when the rectangle's size differs or Invalidate
 * has dropped the old one, so a change to anything that LayOut reads must go through Invalidate.
 * Paint sets the clip and PaintLetters hands the letters to a Pen, which picks the glyph size in
 * pixels and the way of drawing. The preferred sizes are measured apart from the kept layout.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <glm/common.hpp>
#include <utility>

#include "engine/base/text.h"
#include "engine/content/reflect.h"
#include "engine/render/overlay.h"
#include "engine/render/sprite.h"
#include "engine/text/font.h"
#include "engine/ui/layout.h"

namespace engine {

namespace {

constexpr float FitTolerance = 0.5f;
constexpr int MaxGlyphPixels = 256;
/// Below this size, letters that all start on whole pixels look unevenly spaced.
constexpr int SmallGlyphPixels = 24;
/// By how much a glyph may be magnified before it is rendered larger.
constexpr float ZoomTolerance = 0.15f;

// An extent of 0 sets no limit along its axis, while a word cut in two fails in any room.
bool Fits(const TextLayout& layout, int fontSize, Vec2 room) {
    // The blank space above the first line and below the last may reach out.
    const float leading = (Font::LineHeight - 1) * static_cast<float>(fontSize);
    return !layout.cutsWord && (room.x <= 0 || layout.size.x <= room.x + FitTolerance) &&
           (room.y <= 0 || layout.size.y - leading <= room.y + FitTolerance);
}

/// Paints the letters of one text at one size.
class Pen {
public:
    Pen(Overlay& target, ScreenFrame textFrame, int fontSize, float canvasScale)
        : overlay(target), frame(textFrame) {
        // Whole steps only, or a text that grows and shrinks would fill the atlas with every size between.
        const float zoom = Magnitude(frame.up) / canvasScale;
        // For size 40 on a canvas scale of 1, a zoom of 1.1 gives ceil(0.95) = 1 and 40 pixels,
        // and a zoom of 1.3 gives ceil(1.15) = 2 and 80 pixels. The lower bound of 1 keeps a
        // shrunken text at its normal glyph size.
        const float pixels =
            static_cast<float>(fontSize) * canvasScale * std::max(std::ceil(zoom - ZoomTolerance), 1.f);
        pixelSize = Clamp(RoundToInt(pixels), 1, MaxGlyphPixels);
        // Taken from the rounded and clamped size, so that glyphs scaled by it still come out at
        // fontSize units: size 300, held at 256 pixels, gives about 1.17.
        unitsPerPixel = static_cast<float>(fontSize) / static_cast<float>(pixelSize);
        isPixelExact = pixelSize < MaxGlyphPixels && Approximately(frame.right, Vec2(canvasScale, 0)) &&
                       Approximately(frame.up, Vec2(0, canvasScale));
    }

    /// `outline` grows the shape by that many units.
    void Draw(const Letter& letter, Color color, float outline = 0) const {
        // A thin outline would round to nothing, so it gets at least one pixel: 0.2 units at 0.5
        // units per pixel are 0.4 pixels, which become 1.
        const int grownBy = outline > 0 ? std::max(RoundToInt(outline / unitsPerPixel), 1) : 0;
        const GlyphKey key{letter.code, pixelSize, letter.bold, grownBy};
        isPixelExact ? DrawOnPixels(key, letter.pen, color) : DrawFreely(key, letter.pen, color);
    }

    void DrawIcon(const Letter& letter, Ref<Sprite> icon, float opacity) const {
        const Rect area = letter.IconRect();
        overlay.AddQuad(SpriteImage{icon, area.Size() / unitsPerPixel}, frame.Corners(area),
                        {Colors::White.WithAlpha(opacity)});
    }

private:
    void DrawOnPixels(GlyphKey key, Vec2 pen, Color color) const {
        const Vec2 exact = frame.ToScreen(pen);
        Vec2 corner = glm::floor(exact + 0.5f);
        // Small letters keep their place to a quarter of a pixel across: an x of 10.6 gives corner
        // 10 and shift 2. The bound of 3 is for a difference that rounds up to 1. The shift is
        // part of the key, so it must be set before Find.
        if (pixelSize < SmallGlyphPixels) {
            corner.x = std::floor(exact.x);
            key.shift = std::min(ToInt((exact.x - corner.x) * 4), 3);
        }
        const Glyph glyph = GlyphAtlas::Find(key);
        overlay.AddRect(GlyphImage{}, {corner + glyph.bounds.min, corner + glyph.bounds.max}, {color},
                        glyph.uv);
    }

    void DrawFreely(GlyphKey key, Vec2 pen, Color color) const {
        const Glyph glyph = GlyphAtlas::Find(key);
        const Rect area{pen + glyph.bounds.min * unitsPerPixel, pen + glyph.bounds.max * unitsPerPixel};
        overlay.AddQuad(GlyphImage{}, frame.Corners(area), {color}, glyph.uv);
    }

    Overlay& overlay;
    ScreenFrame frame;
    int pixelSize = 0;
    float unitsPerPixel = 0;
    /// Upright and unscaled, so each glyph can lie on whole pixels and stay sharp.
    bool isPixelExact = false;
};

} // namespace

void Text::SetText(std::string value) {
    if (value == text) return;
    text = std::move(value);
    Invalidate();
}

void Text::SetFontSize(int value) {
    if (std::exchange(fontSize, value) != value) Invalidate();
}

void Text::SetBold(bool value) {
    if (std::exchange(bold, value) != value) Invalidate();
}

void Text::SetAlign(TextAlign value) {
    if (std::exchange(align, value) != value) Invalidate();
}

void Text::SetShrinkToFit(bool value) {
    if (std::exchange(shrinkToFit, value) != value) Invalidate();
}

void Text::OnEnable() {
    // Invalidate does not tell the layout about changes made while the text is off, so this
    // catches up on them.
    Layout::MarkDirty(Node());
}

void Text::OnDisable() {
    Layout::MarkDirty(Node());
}

void Text::Invalidate() {
    setting.reset();
    if (IsActiveAndEnabled()) Layout::MarkDirty(Node());
}

float Text::PreferredWidth() const {
    // Measured at the full fontSize, not the shrunken one, so the wish does not depend on the room
    // that the text was given.
    return LayOut(fontSize, NoWrap).size.x;
}

float Text::PreferredHeight() const {
    return LayOut(fontSize, Rectangle().Size().x).size.y;
}

std::optional<float> Text::PreferredSize(UiAxis axis) const {
    return axis == AxisX ? PreferredWidth() : PreferredHeight();
}

bool Text::Overflows() const {
    const Setting& shown = Typeset();
    return !clip && !Fits(shown.layout, shown.fontSize, shown.room);
}

TextLayout Text::LayOut(int size, float width) const {
    const TextStyle style{static_cast<float>(size), bold, richText, align, lineSpacing};
    return LayOutText(text, style, wrap && width > 0 ? width : NoWrap);
}

const Text::Setting& Text::Typeset() const {
    const Vec2 room = Rectangle().Size();
    // Only the room is compared here. The returned reference points into setting and ends with the
    // next Invalidate or new layout.
    if (setting && setting->room == room) return *setting;

    int size = fontSize;
    TextLayout layout = LayOut(size, room.x);
    // Tries one size after another, each with a full layout. The last is half of fontSize, rounded
    // up, such as 20 for 40 or 21 for 41, and it is kept even when the text still does not fit.
    while (shrinkToFit && size > (fontSize + 1) / 2 && !Fits(layout, size, room))
        layout = LayOut(--size, room.x);
    return setting.emplace(room, size, std::move(layout));
}

Vec2 Text::Origin() const {
    const Rect area = Rectangle().LocalRect();
    return area.min + area.Size() * AlignmentPoint(align);
}

Rect Text::ScreenBounds() const {
    const Vec2 size = Letters().size;
    // The same fraction of the text lies on the same fraction of the rectangle: at 0.5, a text 40
    // wide in an area from 0 to 100 spans 30 to 70.
    const Vec2 corner = Origin() - size * AlignmentPoint(align);
    return Rectangle().Frame().BoxAround({corner - outline, corner + size + outline});
}

void Text::Paint(Overlay& overlay, float opacity, float canvasScale) const {
    const std::optional<Rect> outerClip = overlay.Clip();
    if (clip) {
        const Rect window = Rectangle().ScreenRect();
        // A text inside a clipped region must not widen that region, so the two are intersected,
        // and the outer clip is put back after painting.
        overlay.SetClip(Intersection(window, outerClip.value_or(window)));
    }
    PaintLetters(overlay, opacity, canvasScale);
    overlay.SetClip(outerClip);
}

void Text::PaintLetters(Overlay& overlay, float opacity, float canvasScale) const {
    const Color color = ShownColor().WithAlpha(ShownColor().a * opacity);
    if (color.a <= 0) return;
    const Setting& shown = Typeset();
    ScreenFrame frame = Rectangle().Frame();
    // Letter positions count from the point of alignment, so the frame's origin moves there before
    // the Pen copies it.
    frame.origin = frame.ToScreen(Origin());
    const Pen pen(overlay, frame, shown.fontSize, canvasScale);

    // All outlines come first, so that none covers the letter beside it. They fade faster than the letters,
    // which they would otherwise darken from behind.
    const Color rim = outlineColor.WithAlpha(outlineColor.a * color.a * color.a);
    // At an alpha of 0.5, an opaque outline color is drawn at 0.25. Icons get no rim.
    for (const Letter& letter : shown.layout.letters) {
        if (outline <= 0 || letter.icon != Letter::NoIcon) continue;
        pen.Draw(letter, rim, outline);
    }
    for (const Letter& letter : shown.layout.letters) {
        if (letter.icon == Letter::NoIcon) {
            pen.Draw(letter, letter.ColorIn(color));
        } else if (const Ref<Sprite> icon = IconOf(icons, letter)) {
            // An icon keeps its own colors and takes only the alpha of the text. One that is not
            // found leaves its place blank.
            pen.DrawIcon(letter, icon, color.a);
        }
    }
}

} // namespace engine

REFLECT(engine::Text, engine::Graphic) {
    FIELDS(text, fontSize, align, bold, wrap, richText, shrinkToFit, clip, lineSpacing, outline, outlineColor,
           icons);
    METHODS(SetText);
    type.Shorthand("text");
}
