#pragma once

#include "engine/base/color.h"
#include "engine/ui/widget.h"

namespace engine {

class Overlay;

/// The base of what a widget shows. An object has at most one, drawn behind its children.
class Graphic : public WidgetPart {
public:
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    /// A second colour, multiplied in, by which a control shows its state.
    void SetTint(Color value) { tint = value; }
    Color ShownColor() const { return color * tint; }

    /// A box in screen pixels around all that it paints.
    virtual Rect ScreenBounds() const { return Rectangle().ScreenRect(); }
    /// `opacity` is that of the canvas groups above, and `canvasScale` the canvas's scale factor.
    virtual void Paint(Overlay& overlay, float opacity, float canvasScale) const = 0;

    /// Whether a finger stops here rather than reaching what lies behind.
    bool blocksPointers = true;

private:
    friend struct Reflection<Graphic>;

    Color color;
    Color tint;
};

} // namespace engine
