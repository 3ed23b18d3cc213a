#pragma once

#include "engine/text/text_layout.h"
#include "engine/ui/widget.h"

namespace engine {

/// Runs the layout groups and size fitters where something has changed. Widths come first and heights after
/// them. Along each axis groups measure and fitters fit from the leaves up, then groups place from the top.
class Layout {
public:
    /// Has the layout that the object takes part in run again before the frame is drawn.
    static void MarkDirty(SceneObject& object);
    /// Lays out the object and everything under it at once.
    static void RebuildNow(SceneObject& object);
    /// Runs all that is due. The Runtime does so in each frame.
    static void Update();

    /// The number of rebuilds in this run.
    static int RebuildCount();

private:
    static void Rebuild(SceneObject& top);
    static void MarkClean(SceneObject& object);
};

/// The base of components that size or place widgets. Code may call their passes directly.
class LayoutPart : public WidgetPart {
public:
    /// The input passes: work out what the content asks for.
    virtual void MeasureHorizontal() {}
    virtual void MeasureVertical() {}
    /// The passes that apply it.
    virtual void SetLayoutHorizontal() {}
    virtual void SetLayoutVertical() {}

    void OnEnable() override { Layout::MarkDirty(Node()); }
};

/// Sizes its widget to what the text or the layout group on the same object asks for.
class SizeFitter : public LayoutPart {
public:
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    bool fitWidth = false;
    bool fitHeight = false;
};

/// The base of components that place the children of their object.
class LayoutGroup : public LayoutPart {
public:
    /// The active children that do not ignore the layout, in order.
    List<Ref<Widget>> LaidOutChildren() const;

    Insets padding;
    /// Where the children go when they leave room.
    TextAlign align = TextAlign::TopLeft;

protected:
    /// `start` counts from the left or the top edge.
    static void PlaceChild(Widget& child, UiAxis axis, float start, float extent);
    /// The room inside the padding.
    float InnerSize(UiAxis axis) const;
    /// Where something of that extent starts when it is aligned inside the padding.
    float AlignedStart(UiAxis axis, float extent) const;

    void OnChildrenChanged() override { Layout::MarkDirty(Node()); }
};

/// Puts the children one after another. A child keeps the size it has. Where that is 0, it gets what its
/// content asks for along the line, and all the room across it.
class LineLayout : public LayoutGroup {
public:
    void MeasureHorizontal() override { Measure(AxisX); }
    void MeasureVertical() override { Measure(AxisY); }
    void SetLayoutHorizontal() override { Arrange(AxisX); }
    void SetLayoutVertical() override { Arrange(AxisY); }
    std::optional<float> PreferredSize(UiAxis axis) const override { return measured[axis]; }

    float spacing = 0;

protected:
    explicit LineLayout(UiAxis direction) : along(direction) { align = TextAlign::Center; }

private:
    void Measure(UiAxis axis);
    void Arrange(UiAxis axis);
    void ArrangeAlong();
    void ArrangeAcross(UiAxis axis);

    UiAxis along;
    Vec2 measured;
};

/// From left to right.
class RowLayout final : public LineLayout {
public:
    RowLayout() : LineLayout(AxisX) {}
};

/// From top to bottom.
class ColumnLayout final : public LineLayout {
public:
    ColumnLayout() : LineLayout(AxisY) { align = TextAlign::Top; }
};

/// Puts the children into cells of one size, row by row.
class GridLayout final : public LayoutGroup {
public:
    GridLayout() { align = TextAlign::Top; }

    void SetLayoutHorizontal() override { Arrange(AxisX); }
    void SetLayoutVertical() override { Arrange(AxisY); }
    std::optional<float> PreferredSize(UiAxis axis) const override;

    Vec2 cellSize{100};
    Vec2 spacing;
    /// 0 for as many as fit.
    int columns = 0;

private:
    int ColumnCount() const;
    float BlockExtent(UiAxis axis, int childCount) const;
    void Arrange(UiAxis axis);
};

} // namespace engine
