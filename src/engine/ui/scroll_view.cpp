/*
 * Moves a content widget behind the window that its parent's rectangle forms, by finger or by
 * code. Drag events step the content at once and add up in draggedThisFrame. Once a frame,
 * OnAfterAnimation turns that sum into a velocity, or glides on with the velocity when no finger
 * holds the content. Steps go through ScrollBy, which stops them at the content's ends.
 */
#include "engine/ui/scroll_view.h"

#include <utility>

#include "engine/base/time.h"
#include "engine/content/reflect.h"
#include "engine/ui/layout.h"

namespace engine {

namespace {

/// How quickly, per second, the speed of a glide-to-be follows that of the finger.
constexpr float SpeedResponse = 20;
constexpr float RestingSpeed = 5;
/// Content that is out of place by less than this is left where code has put it.
constexpr float Slack = 0.01f;

} // namespace

Widget& ScrollView::Scrolled() const {
    return content ? *content : Widget::Of(*Node().Child(0));
}

ScrollView::Overhang ScrollView::OverhangAlong(UiAxis axis) const {
    const Rect window = Scrolled().ParentRect();
    const Rect area = Scrolled().LocalRect();
    return {.total = area.Size()[axis] - window.Size()[axis],
            .before = window.min[axis] - (Scrolled().Node().LocalPosition()[axis] + area.min[axis])};
}

float ScrollView::NormalizedPosition(UiAxis axis) const {
    Layout::Update();
    const Overhang overhang = OverhangAlong(axis);
    return overhang.total > 0 ? overhang.before / overhang.total : 0;
}

void ScrollView::SetNormalizedPosition(UiAxis axis, float fraction) {
    Layout::Update();
    const Overhang overhang = OverhangAlong(axis);
    Vec2 step;
    // ScrollBy takes the step off before, so this one leaves total * fraction there. It also
    // clamps a fraction above 1.
    step[axis] = overhang.before - overhang.total * (fraction > 0 ? fraction : 0);
    velocity[axis] = 0;
    ScrollBy(step);
}

void ScrollView::ScrollBy(Vec2 step) {
    for (const UiAxis axis : {AxisX, AxisY}) {
        if (!(axis == AxisX ? horizontal : vertical)) {
            step[axis] = 0;
            continue;
        }
        const auto [total, before] = OverhangAlong(axis);
        // With a total of 200, a before of 30 and a step of 50, wanted is -20 and allowed 0. The
        // step shrinks to 30, and the speed along this axis ends.
        const float wanted = before - step[axis];
        // Content that is smaller than the window rests where its pivot says.
        const float allowed = total > 0 ? Clamp(wanted, 0, total) : total * Scrolled().Pivot()[axis];
        if (std::abs(allowed - wanted) < Slack) continue;
        step[axis] = before - allowed;
        velocity[axis] = 0;
    }
    if (step != Vec2()) Scrolled().SetAnchoredPosition(Scrolled().AnchoredPosition() + step);
}

void ScrollView::OnAfterAnimation() {
    const float time = Time::RealDelta();
    if (time <= 0) return;
    const Vec2 dragged = std::exchange(draggedThisFrame, {});
    // A finger lifted in this frame still counts through its last movement. One that is held still
    // draws the speed towards 0, so content let go after a pause hardly glides.
    if (finger || dragged != Vec2()) {
        velocity = Lerp(velocity, dragged / time, SpeedResponse * time);
        return;
    }
    velocity *= std::pow(inertia, time);
    if (Magnitude(velocity) < RestingSpeed) velocity = {};
    // Runs at speed 0 too, which brings content back within its ends after a change of size.
    ScrollBy(velocity * time);
}

void ScrollView::OnDisable() {
    finger.reset();
    draggedThisFrame = {};
    velocity = {};
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    if (!finger) finger = event.pointerId;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (finger != event.pointerId) return;
    const ScreenFrame frame = Rectangle().Frame();
    // The difference of two converted points drops the frame's origin and keeps its scale: at a
    // scale of 2, 10 pixels become 5 units.
    const Vec2 step = frame.ToLocal(event.position) - frame.ToLocal(event.position - event.delta);
    draggedThisFrame += step;
    ScrollBy(step);
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    if (finger == event.pointerId) finger.reset();
}

} // namespace engine

REFLECT(engine::ScrollView, engine::Mask) {
    FIELDS(content, horizontal, vertical, inertia);
    type.Check([](const ScrollView& view, const ReportMistake& report) {
        if (!view.content && view.Node().ChildCount() == 0) report("expected a child to scroll");
    });
}
