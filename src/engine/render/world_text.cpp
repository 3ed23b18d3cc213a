/*
 * Draws rich text in the world as one quad for each letter or icon. Draw lays the text out afresh
 * in ems, gives up early if its bounds are out of sight, then sends all outlines and after them
 * all letters to the batch. Positions stay in ems until one lambda turns them into world space
 * with the batch's axes and the text size. The motion of animated letters comes from the clock
 * alone, so nothing is kept between frames.
 */
#include "engine/render/world_text.h"

#include "engine/base/time.h"
#include "engine/content/reflect.h"
#include "engine/render/world_batch.h"
#include "engine/text/font.h"
#include "engine/text/text_layout.h"

namespace engine {

namespace {

constexpr int GlyphPixels = 40;
constexpr int OutlinePixels = 3;
constexpr Color OutlineColor{0.1f, 0.08f, 0.06f, 0.7f};
/// In ems.
constexpr float WiggleReach = 0.07f;
constexpr float RockingAngle = 25;

/// Where a letter's animation has moved and turned it.
struct Motion {
    Vec2 shift;
    float angle = 0;
};

Motion MotionOf(const Letter& letter, int number) {
    // Neighbouring letters are 1.9 radians apart, so they do not move in step.
    const float phase = Time::Real() * 6 + static_cast<float>(number) * 1.9f;
    Motion motion;
    if (letter.wiggles) motion.shift = Vec2(std::sin(phase * 1.3f), std::cos(phase)) * WiggleReach;
    if (letter.rotates) motion.angle = std::sin(phase / 2) * RockingAngle * DegToRad;
    return motion;
}

} // namespace

TextLayout WorldText::LaidOut() const {
    // The layout counts in ems: a width of 3 metres at size 0.5 wraps at 6 ems.
    return LayOutText(text, {}, width > 0 ? width / size : NoWrap);
}

void WorldText::Draw(WorldBatch& batch) {
    if (color.a <= 0 || size <= 0) return;
    const TextLayout layout = LaidOut();
    const WorldBatch::Axes axes = batch.AxesOf(Node(), facing);
    const auto inWorld = [&](Vec2 ems) { return (axes.right * ems.x + axes.up * ems.y) * size; };
    // The whole diagonal serves as the reach along each axis, so the box holds the text however it
    // is turned.
    const Vec3 reach(Magnitude(inWorld(layout.size)));
    if (!batch.Sees({Position() - reach, Position() + reach})) return;

    const Ref<TextAnimator> animator = GetComponent<TextAnimator>();
    const bool animated = animator && animator->Enabled() && animator->animateLetters;
    const WorldBatch::Brush brush{SharedMaterial(), {WorldImage::Kind::Glyphs}};

    // Every outline comes before the letters, so that none covers the letter beside it. Icons have none.
    for (const int outline : {OutlinePixels, 0}) {
        for (int number = 0; const Letter& letter : layout.letters) {
            // The number starts again in each pass and counts icons too, so an outline moves
            // exactly as its letter does.
            const Motion motion = animated ? MotionOf(letter, number++) : Motion();
            const Vec2 along{std::cos(motion.angle), std::sin(motion.angle)};
            const auto axesOf = [&](Vec2 half) -> WorldBatch::Axes {
                return {inWorld(along * half.x), inWorld(Vec2(-along.y, along.x) * half.y)};
            };
            if (letter.icon != Letter::NoIcon) {
                // An empty reference skips the icon, in the outline pass as well as for a missing
                // picture.
                const Ref<Sprite> icon = outline ? Ref<Sprite>() : IconOf(icons, letter);
                if (!icon) continue;
                const Rect area = letter.IconRect();
                batch.AddQuad(Position() + inWorld(area.Center() + motion.shift), axesOf(area.Size() / 2.f),
                              Colors::White.WithAlpha(color.a),
                              {SharedMaterial(), {WorldImage::Kind::Sprite, icon}});
                continue;
            }
            const Glyph glyph = GlyphAtlas::Find({letter.code, GlyphPixels, letter.bold, outline});
            // Glyph bounds are in pixels, at 40 to the em: a centre 10 pixels along adds 0.25 em
            // to the pen.
            const Vec2 center = letter.pen + glyph.bounds.Center() / float{GlyphPixels} + motion.shift;
            const Color ink =
                outline ? OutlineColor.WithAlpha(OutlineColor.a * color.a) : letter.ColorIn(color);
            batch.AddQuad(Position() + inWorld(center), axesOf(glyph.bounds.Size() / (2.f * GlyphPixels)),
                          ink, brush, glyph.uv);
        }
    }
}

} // namespace engine

REFLECT(engine::WorldText, engine::Renderer) {
    FIELDS(text, color, size, width, facing, icons);
}

REFLECT(engine::TextAnimator, engine::Component) {
    FIELDS(animateLetters);
}
