#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"

namespace engine {

/// A window on a larger widget, which a finger drags and which glides on when let go, in real time.
class ScrollView final : public Mask, public DragListener {
public:
    /// The one that content names, or else the first child.
    Widget& Scrolled() const;

    /// 0 shows the left or the bottom end, and 1 the right or the top end. Setting stops a glide.
    float HorizontalPosition() const { return NormalizedPosition(AxisX); }
    void SetHorizontalPosition(float fraction) { SetNormalizedPosition(AxisX, fraction); }
    float VerticalPosition() const { return NormalizedPosition(AxisY); }
    void SetVerticalPosition(float fraction) { SetNormalizedPosition(AxisY, fraction); }

    void OnAfterAnimation() override;
    void OnDisable() override;
    void OnGrab(const PointerEvent& event) override { velocity = {}; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    bool horizontal = false;
    bool vertical = true;
    /// The part of its speed that a glide keeps after one second; 0 for no gliding.
    float inertia = 0.135f;

private:
    friend struct Reflection<ScrollView>;

    /// By how much the content exceeds the window, and how much of that lies before the window's low edge.
    struct Overhang {
        float total = 0;
        float before = 0;
    };

    Overhang OverhangAlong(UiAxis axis) const;
    float NormalizedPosition(UiAxis axis) const;
    void SetNormalizedPosition(UiAxis axis, float fraction);
    /// Moves the content as far as its ends allow.
    void ScrollBy(Vec2 step);

    Ref<Widget> content;
    std::optional<int> finger;
    Vec2 draggedThisFrame;
    Vec2 velocity;
};

} // namespace engine
