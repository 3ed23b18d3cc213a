#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace engine {

/// What a widget is told about a finger. Points are screen pixels from the bottom left.
struct PointerEvent {
    /// Never negative.
    int pointerId = 0;
    Vec2 position;
    /// In a drag, the movement since the last drag event.
    Vec2 delta;
    Vec2 pressPosition;
};

/// For components that hear presses. A down goes to the nearest object with an enabled listener, from the
/// one that was hit upward. A listener's own rectangle can be hit, also without an image.
class PressListener {
public:
    virtual ~PressListener() = default;

    virtual void OnPointerDown(const PointerEvent& event) {}
    /// Follows every down, also when the listener was hidden meanwhile or a drag above took the finger.
    virtual void OnPointerUp(const PointerEvent& event) {}
    /// The finger has left the widget that it holds.
    virtual void OnPointerExit(const PointerEvent& event) {}
    /// After the up, when the finger is lifted over the widget.
    virtual void OnPointerClick(const PointerEvent& event) {}
};

/// For components that hear drags, found like a PressListener when the finger comes down. When another
/// object has the press, the drag waits until the finger has clearly moved, and then ends that press.
class DragListener {
public:
    virtual ~DragListener() = default;

    virtual bool WantsDrags() const { return true; }
    /// A finger has come down that may go on to drag.
    virtual void OnGrab(const PointerEvent& event) {}
    virtual void OnBeginDrag(const PointerEvent& event) {}
    virtual void OnDrag(const PointerEvent& event) {}
    virtual void OnEndDrag(const PointerEvent& event) {}
};

namespace Pointers {

/// The frontmost object that stops a finger at the point; empty when there is none.
Ref<SceneObject> HitAt(Vec2 screenPoint);
/// The object that a press at the point would go to; empty when there is none.
Ref<SceneObject> PressTargetAt(Vec2 screenPoint);

/// The Runtime's: hands this frame's input to the widgets.
void Dispatch();

} // namespace Pointers

/// Offers the pointer events of its object to code that is not a listener itself.
class EventTrigger final : public Component, public PressListener, public DragListener {
public:
    void OnPointerDown(const PointerEvent& event) override { onDown.Raise(event); }
    void OnPointerUp(const PointerEvent& event) override { onUp.Raise(event); }
    void OnPointerExit(const PointerEvent& event) override { onExit.Raise(event); }
    void OnPointerClick(const PointerEvent& event) override { onClick.Raise(event); }
    bool WantsDrags() const override { return onDrag.HasHandlers(); }
    void OnDrag(const PointerEvent& event) override { onDrag.Raise(event); }

    Event<const PointerEvent&> onDown;
    Event<const PointerEvent&> onUp;
    Event<const PointerEvent&> onExit;
    Event<const PointerEvent&> onClick;
    Event<const PointerEvent&> onDrag;
};

} // namespace engine
