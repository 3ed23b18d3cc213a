/*
 * Paints a picture, or a plain rectangle when there is none, into the overlay: stretched, sliced
 * along its borders, or as a sector that opens like a clock. Paint first settles the colour and
 * the area and gives up when nothing would show. It then fills a Brush and hands it one of those
 * three jobs. The Brush works in the widget's own space and lets the frame turn points into screen
 * positions last, so rotated widgets need no separate case.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/content/reflect.h"
#include "engine/render/material.h"
#include "engine/render/overlay.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite.h"

namespace engine {

namespace {

Rect FilledPart(Rect area, FillFrom from, float amount) {
    // The share that is not shown comes off the side opposite to where the filling starts. A width
    // of 200 filled to 0.25 from the left loses 150 on the right.
    const Vec2 empty = area.Size() * (1 - amount);
    switch (from) {
        case FillFrom::Left: area.max.x -= empty.x; break;
        case FillFrom::Right: area.min.x += empty.x; break;
        case FillFrom::Bottom: area.max.y -= empty.y; break;
        case FillFrom::Top: area.min.y += empty.y; break;
        case FillFrom::Radial: break;
    }
    return area;
}

/// Paints parts of one picture in one widget.
struct Brush {
    Overlay& overlay;
    OverlayImage image;
    OverlayPaint paint;
    ScreenFrame frame;

    /// Stretches `uv` over `area`, and shows what lies inside `visible`.
    void Patch(Rect area, Rect uv, Rect visible) const {
        const Rect shown = Intersection(area, visible);
        // Also keeps the division below from meeting a zero, as an area without width or height
        // leaves nothing to show.
        if (shown.Size().x <= 0 || shown.Size().y <= 0) return;
        const auto uvAt = [&](Vec2 point) { return uv.min + (point - area.min) / area.Size() * uv.Size(); };
        overlay.AddQuad(image, frame.Corners(shown), paint, {uvAt(shown.min), uvAt(shown.max)});
    }

    void Sliced(Rect area, const Sprite& sprite, float borderScale, Rect visible) const {
        const SliceBorder border = sprite.Border();
        const Vec2 low(border.left, border.bottom);
        const Vec2 high(border.right, border.top);
        // Borders that do not fit shrink together, so that round corners stay round.
        const Vec2 fitting = area.Size() / glm::max(low + high, 1.f);
        // With borders of 20 and 20 in a width of 30, fitting.x is 0.75, so at a borderScale of 1
        // both become 15. The middle column is then left without width and Patch skips it.
        const float scale = std::min({borderScale, fitting.x, fitting.y});

        const Vec2 cuts[] = {area.min, area.min + low * scale, area.max - high * scale, area.max};
        const Vec2 uvs[] = {Vec2(0), low / sprite.Size(), 1.f - high / sprite.Size(), Vec2(1)};
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                Patch({{cuts[x].x, cuts[y].y}, {cuts[x + 1].x, cuts[y + 1].y}},
                      {{uvs[x].x, uvs[y].y}, {uvs[x + 1].x, uvs[y + 1].y}}, visible);
            }
        }
    }

    /// A fan of triangles, none of which goes round a corner.
    void Sector(Rect area, float amount) const {
        // Seen from the centre in uv space, the corners lie at odd eighths of a turn, so with
        // steps of an eighth a corner falls between two triangles and never inside one.
        constexpr float Step = 1.f / 8;
        const auto vertex = [&](Vec2 uv) {
            return OverlayVertex{frame.ToScreen(area.min + uv * area.Size()), uv};
        };
        const auto rim = [&](float turn) {
            const Vec2 direction(std::sin(turn * 2 * Pi), std::cos(turn * 2 * Pi));
            // Dividing by the larger part moves the point from a circle out to the edge of the
            // square. An eighth of a turn gives (1, 1), the top right corner.
            return vertex(0.5f + 0.5f * direction / std::max(std::abs(direction.x), std::abs(direction.y)));
        };
        for (int i = 0; i < CeilToInt(amount / Step); ++i) {
            const float from = static_cast<float>(i) * Step;
            const OverlayVertex triangle[] = {vertex(Vec2(0.5f)), rim(from),
                                              rim(std::min(from + Step, amount))};
            overlay.AddTriangles(image, triangle, paint);
        }
    }
};

} // namespace

Vec2 Image::PictureSize() const {
    if (texture) return {texture->width, texture->height};
    return sprite ? sprite->Size() : Vec2(1);
}

Rect Image::PaintedArea() const {
    const Rect area = Rectangle().LocalRect();
    if (!keepAspect) return area;
    const Vec2 fitting = area.Size() / PictureSize();
    const Vec2 half = PictureSize() * std::min(fitting.x, fitting.y) / 2.f;
    return {area.Center() - half, area.Center() + half};
}

void Image::Paint(Overlay& overlay, float opacity, float canvasScale) const {
    Color shown = material ? ShownColor() * material->color : ShownColor();
    shown.a *= opacity;
    const Rect area = PaintedArea();
    if (shown.a <= 0 || area.Size().x <= 0 || area.Size().y <= 0) return;

    Brush brush{overlay,
                SpriteImage{sprite, area.Size() * canvasScale},
                {shown, material && material->grey},
                Rectangle().Frame()};
    if (texture) brush.image = texture;

    const Rect visible = FilledPart(area, fillFrom, fillAmount);
    // Tested before the borders, so a radial fill paints a bordered sprite whole, without slicing
    // it.
    if (fillFrom == FillFrom::Radial) {
        brush.Sector(area, fillAmount);
    } else if (!texture && sprite && sprite->Border() != SliceBorder{}) {
        brush.image = SpriteImage{sprite, sprite->Size() * borderScale * canvasScale};
        brush.Sliced(area, *sprite, borderScale, visible);
    } else {
        brush.Patch(area, Overlay::WholeImage, visible);
    }
}

} // namespace engine

REFLECT_ENUM(engine::FillFrom, Left, Right, Bottom, Top, Radial);

REFLECT(engine::Image, engine::Graphic) {
    FIELDS(sprite, texture, material, fillAmount, fillFrom, keepAspect, borderScale);
    METHODS(SetFillAmount);
    type.Shorthand("sprite");
}
