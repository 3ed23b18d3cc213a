/*
 * Works out the rectangle of a UI object from its parent's rectangle, its anchors, margins, size
 * and pivot, and puts the object in its place. Place does this and goes on to the widgets below
 * when the rectangle has changed; Refresh runs it on first use, so readers need no set order. Code
 * may also move the object directly: placedAt tells such a move from the widget's own, and the
 * offset is then taken from the object. Layouts assign places through TakeSlot, which leaves the
 * widget's own size in store.
 */
#include "engine/ui/widget.h"

#include <utility>

#include "engine/base/application.h"
#include "engine/content/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"

namespace engine {

Widget& Widget::Of(SceneObject& object) {
    // A new widget has size 0 along both axes, for which ChooseAnchor picks anchors that stretch.
    Widget& widget = *object.GetOrAddComponent<Widget>();
    widget.Refresh();
    return widget;
}

Rect Widget::LocalRect() const {
    Refresh();
    return rect;
}

void Widget::SetSizeAlong(UiAxis axis, float extent) {
    Refresh();
    // In a parent 200 wide with margins of 10 on both sides, anchors from 0 to 1 span 180, so an
    // extent of 150 is stored as a delta of -30.
    const float span = (anchor.max[axis] - anchor.min[axis]) * margins.Shrink(ParentRect()).Size()[axis];
    SetDeltaAlong(axis, extent - span);
}

void Widget::SetSize(Vec2 extent) {
    for (const UiAxis axis : {AxisX, AxisY}) SetSizeAlong(axis, extent[axis]);
}

Vec2 Widget::SizeDelta() const {
    return {slotSize[AxisX].value_or(size.x), slotSize[AxisY].value_or(size.y)};
}

void Widget::SetSizeDelta(Vec2 delta) {
    // Must come before the size changes, since ChooseAnchor takes a size of 0 as the sign to
    // stretch.
    Refresh();
    for (const UiAxis axis : {AxisX, AxisY}) {
        // Passing back a size that a layout has assigned does not make it the widget's own.
        if (delta[axis] != SizeDelta()[axis]) SetDeltaAlong(axis, delta[axis]);
    }
}

void Widget::SetDeltaAlong(UiAxis axis, float delta) {
    size[axis] = delta;
    slotSize[axis].reset();
    Place();
}

Vec2 Widget::AnchoredPosition() const {
    Refresh();
    const Vec2 local = Node().LocalPosition();
    // With an origin of 100 and a position of 20, an object found at 150 instead of 120 has been
    // moved, and its offset is 50.
    return local == placedAt ? position : local - origin;
}

void Widget::SetAnchoredPosition(Vec2 offset) {
    Refresh();
    if (fillsScreen) return;
    position = offset;
    MoveObject();
}

Vec2 Widget::AnchorMin() const {
    Refresh();
    return anchor.min;
}

Vec2 Widget::AnchorMax() const {
    Refresh();
    return anchor.max;
}

void Widget::SetAnchors(Vec2 min, Vec2 max) {
    if (min == AnchorMin() && max == AnchorMax()) return;
    anchor.min = min;
    anchor.max = max;
    Place();
}

void Widget::SetPivot(Vec2 point) {
    pivot.value = point;
    Place();
}

Rect Widget::ParentRect() const {
    const Ref<SceneObject> parent = Node().Parent();
    const Ref<Widget> above = parent ? parent->GetComponentInParent<Widget>() : nullptr;
    return above ? above->LocalRect() : Rect{};
}

ScreenFrame Widget::Frame() const {
    Refresh();
    const Mat4& matrix = Node().LocalToWorld();
    return {.origin = matrix[3], .right = matrix[0], .up = matrix[1]};
}

bool Widget::ContainsScreenPoint(Vec2 point) const {
    // The upright box around a turned widget has empty corners, which the test in the widget's own
    // space rules out.
    return ScreenRect().Contains(point) && LocalRect().Contains(ScreenToLocal(point));
}

float Widget::OwnSize(UiAxis axis) const {
    Refresh();
    return size[axis] != 0 && anchor.Stretches(axis) ? Size()[axis] : size[axis];
}

void Widget::JoinLayout() {
    constexpr Vec2 TopLeft(0, 1);
    if (AnchorMin() == TopLeft && AnchorMax() == TopLeft) return;
    // Read before the anchors change, because OwnSize turns the delta of a stretching axis into a
    // real extent.
    size = {OwnSize(AxisX), OwnSize(AxisY)};
    SetAnchors(TopLeft, TopLeft);
}

void Widget::TakeSlot(UiAxis axis, float start, float extent) {
    JoinLayout();
    Vec2 offset = AnchoredPosition();
    // Start counts downward from the top while y points up: a start of 10, an extent of 40 and a
    // pivot of 0.5 give -30, and across they give 30.
    offset[axis] = axis == AxisX ? start + extent * Pivot().x : -start - extent * (1 - Pivot().y);
    SetAnchoredPosition(offset);
    if (std::exchange(slotSize[axis], extent) != extent) Place();
}

// This cannot wait, since code reads the position from the object, and the new pose is complete by now.
void Widget::OnParentChanged() {
    Place(Moved::ToAnotherParent);
}

void Widget::Refresh() const {
    if (!isPlaced) const_cast<Widget*>(this)->Place();
}

void Widget::Place(Moved moved) {
    // This may place the parent first, which can place this widget on the way; the rest then comes
    // to the same result and stops at the comparison.
    const Rect parentRect = ParentRect();
    if (!anchor.isSet) ChooseAnchor();

    const Ref<Canvas> canvas = GetComponent<Canvas>();
    const bool isRoot = canvas && canvas->IsRoot() && !Node().IsTemplate();
    const Vec2 extent =
        isRoot ? CoverScreen(canvas->ScaleFactor()) : FollowAnchors(margins.Shrink(parentRect), moved);

    const Rect next{-Pivot() * extent, (1.f - Pivot()) * extent};
    if (isPlaced && next == rect) return;
    // Set before going down, because the children read this rectangle through ParentRect and would
    // otherwise start Place here again.
    isPlaced = true;
    rect = next;
    PlaceWidgetsUnder(Node());
    Layout::MarkDirty(Node());
}

void Widget::ChooseAnchor() {
    anchor.isSet = true;
    for (const UiAxis axis : {AxisX, AxisY}) {
        if (size[axis] != 0) continue;
        anchor.min[axis] = 0;
        anchor.max[axis] = 1;
    }
}

Vec2 Widget::CoverScreen(float scale) {
    fillsScreen = true;
    const Vec2 screen = Application::ScreenSize();
    placedAt = screen * Pivot();
    Node().SetLocalPosition({placedAt, 0});
    Node().SetLocalScale(Vec3(scale));
    // The object's scale multiplies this again: a screen 1920 wide at a scale of 2 is 960 units.
    return screen / scale;
}

Vec2 Widget::FollowAnchors(Rect room, Moved moved) {
    const Vec2 span = (anchor.max - anchor.min) * room.Size();
    const Vec2 nextOrigin = room.min + anchor.min * room.Size() + span * Pivot();
    const Vec2 local = Node().LocalPosition();
    // A widget that covered the screen has a scale and a place that came from the screen, so they
    // are not taken for a move.
    if (std::exchange(fillsScreen, false)) {
        Node().SetLocalScale(Vec3(1));
    } else if (local != placedAt) {
        // Within the same parent a move counts from the old origin: moved to 80 from an origin of
        // 50, the offset is 30, and a new origin of 100 puts the object at 130. Under another
        // parent, or when first placed, it counts from the new origin, so the object stays where
        // it is.
        position = local - (isPlaced && moved == Moved::WithinParent ? origin : nextOrigin);
    }
    origin = nextOrigin;
    MoveObject();
    return span + SizeDelta();
}

void Widget::MoveObject() {
    placedAt = origin + position;
    const Vec3 local = Node().LocalPosition();
    if (Vec2(local) != placedAt) Node().SetLocalPosition({placedAt, local.z});
}

void Widget::PlaceWidgetsUnder(const SceneObject& object) {
    for (const Ref<SceneObject>& child : object.Children()) {
        if (const Ref<Widget> widget = child->GetComponent<Widget>()) {
            widget->Place();
        } else {
            // ParentRect looks past objects without a widget, so widgets below them depend on this
            // rectangle too.
            PlaceWidgetsUnder(*child);
        }
    }
}

} // namespace engine

REFLECT(engine::Widget, engine::Component) {
    FIELDS(anchor, pivot, position, size, margins, grow, ignoreLayout);
    // Not for content. By it a copy knows whether its original had been moved.
    FIELDS(placedAt);
    type.Check([](const Widget& widget, const ReportMistake& report) {
        for (const UiAxis axis : {AxisX, AxisY}) {
            if (!widget.anchor.Stretches(axis) || widget.size[axis] == 0) continue;
            report("expected a size of 0 along an axis that stretches; use \"margins\" there");
        }
    });
}

REFLECT(engine::WidgetPart, engine::Component) {}
