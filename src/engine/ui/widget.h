#pragma once

#include "engine/scene/component.h"
#include "engine/ui/placement.h"

namespace engine {

/// The rectangle of a UI object. The object's position is the rectangle's pivot, so under a canvas its world
/// position is in screen pixels. Moving the object moves the widget, and never causes layout.
class Widget final : public Component {
public:
    /// The object's widget. One that fills the parent is added when it has none.
    static Widget& Of(SceneObject& object);

    /// Around the pivot, in the object's own units.
    Rect LocalRect() const;
    Vec2 Size() const { return LocalRect().Size(); }
    /// Gives the rectangle this extent, whatever its anchors are.
    void SetSizeAlong(UiAxis axis, float extent);
    void SetSize(Vec2 extent);

    /// What the size exceeds the span of the anchors by: the size itself unless the widget stretches.
    Vec2 SizeDelta() const;
    void SetSizeDelta(Vec2 delta);

    /// The pivot's offset from the anchors.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 offset);

    // Changing the anchors or the pivot keeps the anchored position and the size delta.

    Vec2 AnchorMin() const;
    Vec2 AnchorMax() const;
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return pivot.value.value_or(anchor.pivot); }
    void SetPivot(Vec2 point);

    /// The rectangle of the nearest widget above; empty when there is none.
    Rect ParentRect() const;
    ScreenFrame Frame() const;
    /// The upright box around the widget, in screen pixels.
    Rect ScreenRect() const { return Frame().BoxAround(LocalRect()); }
    /// A screen point in the space of LocalRect.
    Vec2 ScreenToLocal(Vec2 point) const { return Frame().ToLocal(point); }
    bool ContainsScreenPoint(Vec2 point) const;

    /// The size that a layout must respect; 0 where the widget leaves it to the layout.
    float OwnSize(UiAxis axis) const;

    void OnLoaded() override { Refresh(); }
    void OnCreate() override { Refresh(); }

    /// Its share of the room that a row or a column has left over.
    float grow = 0;
    /// The layout of its parent passes it over.
    bool ignoreLayout = false;

private:
    friend class Canvas;
    friend class Layout;
    friend class LayoutGroup;
    friend struct Reflection<Widget>;

    enum class Moved { WithinParent, ToAnotherParent };

    static void PlaceWidgetsUnder(const SceneObject& object);

    void OnParentChanged() override;
    /// Places a widget that has never been placed.
    void Refresh() const;
    /// Works out the rectangle and the object's position, and passes a new rectangle on to the children.
    void Place(Moved moved = Moved::WithinParent);
    /// These two put the object in its place and return the extent.
    Vec2 FollowAnchors(Rect room, Moved moved);
    Vec2 CoverScreen(float scale);
    void MoveObject();
    void ChooseAnchor();
    void SetDeltaAlong(UiAxis axis, float delta);
    /// Anchors the widget at the top left, where layouts count from.
    void JoinLayout();
    /// Takes the place that a layout assigns, and remembers its own size.
    void TakeSlot(UiAxis axis, float start, float extent);

    Anchor anchor;
    OptionalPoint pivot;
    Vec2 position;
    Vec2 size;
    /// Taken off the parent's rectangle before the anchors apply.
    Insets margins;
    /// Where this last put the object. If it is elsewhere now, it was moved, and `position` is out of date.
    Vec2 placedAt;

    /// The point of the parent that `position` counts from.
    Vec2 origin;
    Rect rect;
    std::optional<float> slotSize[2];
    bool isPlaced = false;
    bool fillsScreen = false;
    bool layoutDirty = false;
};

/// The base of components that work on their object's rectangle.
class WidgetPart : public Component {
public:
    Widget& Rectangle() const { return Widget::Of(Node()); }

    /// The extent that the content asks for, if it has a wish. A height holds for the present width.
    virtual std::optional<float> PreferredSize(UiAxis axis) const { return {}; }

    void OnCreate() override { Rectangle(); }
};

} // namespace engine
