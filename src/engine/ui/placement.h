#pragma once

// The small values with which content says where a widget goes.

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

void ReadLiteral(const Json& json, Anchor& value);
void ReadLiteral(const Json& json, OptionalPoint& value);
void ReadLiteral(const Json& json, Insets& value);

} // namespace engine
