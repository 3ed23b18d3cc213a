#pragma once

// The small values that say where a widget goes.

#include <array>
#include <optional>

#include "engine/base/json_fwd.h"
#include "engine/base/math.h"

namespace engine {

/// A direction on the screen, and the index of its coordinate in a Vec2.
enum UiAxis { AxisX = 0, AxisY = 1 };

/// The part of its parent that a widget holds on to, from (0, 0) at the bottom left to (1, 1). Where `min`
/// and `max` differ, the widget stretches with the parent.
struct Anchor {
    Vec2 min{0.5f};
    Vec2 max{0.5f};
    /// The pivot of a widget that names none.
    Vec2 pivot{0.5f};
    bool isSet = false;

    bool Stretches(UiAxis axis) const { return min[axis] != max[axis]; }
};

/// A point of a rectangle, from (0, 0) at the bottom left to (1, 1), that content may leave out.
struct OptionalPoint {
    std::optional<Vec2> value;
};

/// Distances inward from the four edges of a rectangle.
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    /// Layouts run from the left and from the top.
    float Leading(UiAxis axis) const { return axis == AxisX ? left : top; }
    float Total(UiAxis axis) const { return axis == AxisX ? left + right : top + bottom; }
    Rect Shrink(Rect rect) const { return {rect.min + Vec2(left, bottom), rect.max - Vec2(right, top)}; }
};

/// How the space of a widget lies on the screen. Depth plays no part.
struct ScreenFrame {
    Vec2 origin;
    Vec2 right;
    Vec2 up;

    Vec2 ToScreen(Vec2 local) const { return origin + right * local.x + up * local.y; }
    /// Zero in a frame that is scaled to nothing.
    Vec2 ToLocal(Vec2 point) const;
    /// Clockwise from the bottom left.
    std::array<Vec2, 4> Corners(Rect local) const;
    Rect BoxAround(Rect local) const;
};

/// What two rectangles have in common; one without area when that is nothing.
Rect Intersection(Rect a, Rect b);
/// Whether a box, which may be a mere point, reaches into a view.
bool Touches(Rect box, Rect view);

void ReadLiteral(const Json& json, Anchor& value);
void ReadLiteral(const Json& json, OptionalPoint& value);
void ReadLiteral(const Json& json, Insets& value);

} // namespace engine
