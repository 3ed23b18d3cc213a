/*
 * Turns touches into messages for the components under them. Dispatch keeps a Finger per pointer
 * id, made at its first input and removed after its up. On its down a Finger asks HitAt for the
 * object under the point and picks the nearest press and drag listeners from there upwards. These
 * two audiences stay fixed for the touch, except that a drag may take over and empty the press.
 * Later inputs compare the current target with the pressed one to tell exits and clicks.
 */
#include "engine/ui/pointer.h"

#include "engine/base/dictionary.h"
#include "engine/base/per_run.h"
#include "engine/content/reflect.h"
#include "engine/platform/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

namespace {

/// How many pixels a finger may slip on a button in a list before that counts as dragging the list.
constexpr float DragThreshold = 10;

bool Listens(const PressListener&) {
    return true;
}

bool Listens(const DragListener& listener) {
    return listener.WantsDrags();
}

/// The listeners of one object that a finger talks to.
template <class Listener>
class Audience {
public:
    Audience() = default;

    explicit Audience(SceneObject& candidate) {
        for (const Ref<Listener>& listener : candidate.GetComponents<Listener>()) {
            const Ref<Component> component = listener.template As<Component>();
            if (component->IsActiveAndEnabled() && Listens(*listener)) members.push_back(component);
        }
        // Set only when someone listens, so having an owner also means having members.
        if (!members.empty()) object = candidate;
    }

    static Audience NearestTo(Ref<SceneObject> hit) {
        for (; hit; hit = hit->Parent()) {
            if (Audience audience(*hit); audience.object) return audience;
        }
        return {};
    }

    /// Empty when nobody listens.
    Ref<SceneObject> Owner() const { return object; }

    using Message = void (Listener::*)(const PointerEvent&);

    void Tell(Message message, const PointerEvent& event) const {
        for (const Ref<Component>& member : members) {
            // An earlier message may have disabled or removed a member.
            if (member && member->IsActiveAndEnabled()) Deliver(member, message, event);
        }
    }

    /// For the end of what an earlier message began, which those hidden since then must hear too.
    void TellAll(Message message, const PointerEvent& event) const {
        for (const Ref<Component>& member : members) {
            if (member) Deliver(member, message, event);
        }
    }

private:
    static void Deliver(Ref<Component> member, Message message, const PointerEvent& event) {
        Guard(member, [&] { (*member.As<Listener>().*message)(event); });
    }

    Ref<SceneObject> object;
    List<Ref<Component>> members;
};

bool StopsFingers(SceneObject& object) {
    const Ref<Graphic> graphic = object.GetComponent<Graphic>();
    // Listeners count even without a graphic, so a control that paints nothing can still be hit.
    return (graphic && graphic->Enabled() && graphic->blocksPointers) ||
           Audience<PressListener>(object).Owner() || Audience<DragListener>(object).Owner();
}

Ref<SceneObject> HitInTree(SceneObject& object, Vec2 point) {
    if (!object.ActiveSelf()) return {};
    const Ref<CanvasGroup> group = object.GetComponent<CanvasGroup>();
    if (group && group->Enabled() && !group->blocksPointers) return {};

    const Ref<Widget> widget = object.GetComponent<Widget>();
    const bool isInside = widget && widget->ContainsScreenPoint(point);
    // A mask cuts off the whole subtree. Without one, children that reach beyond the object can
    // still be hit.
    if (const Ref<Mask> mask = object.GetComponent<Mask>(); mask && mask->Enabled() && !isInside) return {};

    // Later children win over earlier ones, and all of them over the object itself, whose graphic
    // is drawn behind them.
    for (int i = object.ChildCount() - 1; i >= 0; --i) {
        if (const Ref<SceneObject> hit = HitInTree(*object.Child(i), point)) return hit;
    }
    return isInside && StopsFingers(object) ? Ref(&object) : nullptr;
}

/// One touch, from its down to its up.
class Finger {
public:
    void Down(int id, Vec2 point) {
        event = {.pointerId = id, .position = point, .pressPosition = point};
        const Ref<SceneObject> hit = Pointers::HitAt(point);
        press = Audience<PressListener>::NearestTo(hit);
        drag = Audience<DragListener>::NearestTo(hit);
        press.Tell(&PressListener::OnPointerDown, event);
        drag.Tell(&DragListener::OnGrab, event);
    }

    void Move(Vec2 point) {
        if (point == event.position) return;
        // Until the drag begins, delta counts from the press, so the first OnDrag makes up for
        // what was held back: a press at 0 with moves to 6 and then 12 reports 12.
        event.delta = point - (dragging ? event.position : event.pressPosition);
        event.position = point;
        NoticeExit();
        if (!dragging && drag.Owner()) TryBeginDrag();
        if (dragging) drag.Tell(&DragListener::OnDrag, event);
    }

    void Up(Vec2 point) {
        Move(point);
        // Settled before the messages, as a listener may move or hide things in OnPointerUp.
        const bool clicks = IsOverPressed();
        press.TellAll(&PressListener::OnPointerUp, event);
        if (clicks) press.Tell(&PressListener::OnPointerClick, event);
        if (dragging) drag.TellAll(&DragListener::OnEndDrag, event);
    }

private:
    bool IsOverPressed() const {
        // Without the check for an owner, a touch that pressed nothing would count as over its
        // target wherever nobody listens, since both sides are null.
        return press.Owner() && Pointers::PressTargetAt(event.position) == press.Owner();
    }

    void NoticeExit() {
        const bool wasOver = isOver;
        isOver = IsOverPressed();
        if (wasOver && !isOver) press.Tell(&PressListener::OnPointerExit, event);
    }

    void TryBeginDrag() {
        // A press on another object, such as a button in a list, holds the drag back below the
        // threshold, and then gets its up without a click. An object that hears both starts
        // dragging at the first move and keeps its press, so a click may still follow the drag.
        if (press.Owner() && press.Owner() != drag.Owner()) {
            if (Distance(event.position, event.pressPosition) < DragThreshold) return;
            press.TellAll(&PressListener::OnPointerUp, event);
            press = {};
        }
        dragging = true;
        drag.Tell(&DragListener::OnBeginDrag, event);
    }

    PointerEvent event;
    Audience<PressListener> press;
    Audience<DragListener> drag;
    bool isOver = true;
    bool dragging = false;
};

PerRun<Dictionary<int, Finger>> fingers;

} // namespace

Ref<SceneObject> Pointers::HitAt(Vec2 screenPoint) {
    const List<Ref<Canvas>> canvases = Canvas::Roots();
    for (int i = canvases.Count() - 1; i >= 0; --i) {
        if (const Ref<SceneObject> hit = HitInTree(canvases[i]->Node(), screenPoint)) return hit;
    }
    return {};
}

Ref<SceneObject> Pointers::PressTargetAt(Vec2 screenPoint) {
    return Audience<PressListener>::NearestTo(HitAt(screenPoint)).Owner();
}

void Pointers::Dispatch() {
    for (const PointerInput& input : Input::Pointers()) {
        // An id not seen before gets a fresh Finger. A move or an up without a down finds empty
        // audiences and reaches nobody.
        Finger& finger = (*fingers)[input.id];
        switch (input.phase) {
            case PointerPhase::Down: finger.Down(input.id, input.position); break;
            case PointerPhase::Move: finger.Move(input.position); break;
            case PointerPhase::Up:
                finger.Up(input.position);
                fingers->Remove(input.id);
                break;
        }
    }
}

} // namespace engine

REFLECT(engine::EventTrigger, engine::Component) {}
