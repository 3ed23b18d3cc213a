/*
 * Keeps a list of widgets whose layout is due and works it off, rebuilding for each the topmost
 * tree of running groups that it belongs to. MarkDirty fills the list, Update empties it in
 * rounds, and Rebuild walks the tree twice per axis, children first to measure and parents first
 * to place. The groups supply the sums for these walks through PreferredSize and their set passes.
 * The layoutDirty flag ties this together: it keeps a waiting widget from being listed twice and
 * lets one rebuild settle several entries.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "engine/base/per_run.h"
#include "engine/content/reflect.h"

namespace engine {

namespace {

/// Each round reaches the layouts that the one before has resized. Parts that never settle go on next frame.
constexpr int MaxRounds = 16;

struct Schedule {
    List<Ref<Widget>> dirty;
    bool updating = false;
    int rebuildCount = 0;
};

PerRun<Schedule> schedule;

Ref<LayoutGroup> RunningGroupOf(const SceneObject& object) {
    const Ref<LayoutGroup> group = object.GetComponent<LayoutGroup>();
    return group && group->IsActiveAndEnabled() ? group : nullptr;
}

bool IsInGroup(const SceneObject& object) {
    return object.Parent() && RunningGroupOf(*object.Parent());
}

/// The children whose layout hangs together with that of the object.
List<Ref<SceneObject>> MembersOf(const SceneObject& object) {
    // Without a running group the walk ends here, so layouts further down form trees of their own.
    if (!RunningGroupOf(object)) return {};
    List<Ref<SceneObject>> members = object.Children();
    std::erase_if(members, [](const Ref<SceneObject>& child) { return !child->ActiveSelf(); });
    return members;
}

void MeasurePass(LayoutPart& part, UiAxis axis) {
    axis == AxisX ? part.MeasureHorizontal() : part.MeasureVertical();
}

void SetPass(LayoutPart& part, UiAxis axis) {
    axis == AxisX ? part.SetLayoutHorizontal() : part.SetLayoutVertical();
}

template <class Part>
void RunPass(const SceneObject& object, UiAxis axis, void (*pass)(LayoutPart&, UiAxis)) {
    for (const Ref<Part>& part : object.GetComponents<Part>()) {
        if (part->IsActiveAndEnabled()) pass(*part, axis);
    }
}

// Children go first because a group's measure reads their sizes. The fitters come after the
// measuring on the same object, since ContentSize reads what its group has just stored.
void MeasureTree(const SceneObject& object, UiAxis axis) {
    for (const Ref<SceneObject>& member : MembersOf(object)) MeasureTree(*member, axis);
    RunPass<LayoutPart>(object, axis, &MeasurePass);
    RunPass<SizeFitter>(object, axis, &SetPass);
}

void ArrangeTree(const SceneObject& object, UiAxis axis) {
    RunPass<LayoutGroup>(object, axis, &SetPass);
    for (const Ref<SceneObject>& member : MembersOf(object)) ArrangeTree(*member, axis);
}

/// The most that any component of the object asks for.
float ContentSize(const SceneObject& object, UiAxis axis) {
    float size = 0;
    for (const Ref<WidgetPart>& part : object.GetComponents<WidgetPart>()) {
        if (part->Enabled()) size = std::max(size, part->PreferredSize(axis).value_or(0));
    }
    return size;
}

float WantedSize(const Widget& child, UiAxis axis) {
    const float own = child.OwnSize(axis);
    return own > 0 ? own : ContentSize(child.Node(), axis);
}

/// The length of the gaps between that many things.
float Gaps(int count, float spacing) {
    return static_cast<float>(std::max(count - 1, 0)) * spacing;
}

} // namespace

void Layout::MarkDirty(SceneObject& object) {
    if (!object.ActiveInHierarchy()) return;
    const Ref<Widget> widget = object.GetComponent<Widget>();
    if (!widget || widget->layoutDirty) return;
    if (!object.GetComponent<LayoutPart>() && !IsInGroup(object)) return;
    widget->layoutDirty = true;
    schedule->dirty.push_back(widget);
}

// Update runs all that is due, not only this tree. Called from within a running Update, this only
// marks, and a later round or frame picks the marks up.
void Layout::RebuildNow(SceneObject& object) {
    for (const Ref<LayoutPart>& part : object.GetComponentsInChildren<LayoutPart>()) MarkDirty(part->Node());
    Update();
}

void Layout::Update() {
    if (std::exchange(schedule->updating, true)) return;
    for (int round = 0; round < MaxRounds && !schedule->dirty.empty(); ++round) {
        // The list is taken whole, so marks made while it is worked off wait for the next round.
        for (const Ref<Widget>& widget : std::exchange(schedule->dirty, {})) {
            if (!widget || !widget->layoutDirty) continue;
            Ref<SceneObject> top = widget->Node();
            while (IsInGroup(*top)) top = top->Parent();
            Guard(top, [&] { Rebuild(*top); });
            // Also clears marks that the rebuild has set inside its own tree, which would
            // otherwise make the same tree run again.
            MarkClean(*top);
            // MarkClean does not reach a widget that has become inactive since it was marked, and
            // a flag left standing would make MarkDirty turn it away from then on.
            widget->layoutDirty = false;
        }
    }
    schedule->updating = false;
}

void Layout::Rebuild(SceneObject& top) {
    ++schedule->rebuildCount;
    // Widths are placed before any height is measured, since the height of wrapped text depends on
    // its width.
    for (const UiAxis axis : {AxisX, AxisY}) {
        MeasureTree(top, axis);
        ArrangeTree(top, axis);
    }
}

void Layout::MarkClean(SceneObject& object) {
    if (const Ref<Widget> widget = object.GetComponent<Widget>()) widget->layoutDirty = false;
    for (const Ref<SceneObject>& member : MembersOf(object)) MarkClean(*member);
}

int Layout::RebuildCount() {
    return schedule->rebuildCount;
}

void SizeFitter::SetLayoutHorizontal() {
    if (fitWidth) Rectangle().SetSizeAlong(AxisX, ContentSize(Node(), AxisX));
}

void SizeFitter::SetLayoutVertical() {
    if (fitHeight) Rectangle().SetSizeAlong(AxisY, ContentSize(Node(), AxisY));
}

List<Ref<Widget>> LayoutGroup::LaidOutChildren() const {
    List<Ref<Widget>> children;
    for (const Ref<SceneObject>& child : Node().Children()) {
        if (!child->ActiveSelf()) continue;
        if (Widget& widget = Widget::Of(*child); !widget.ignoreLayout) children.push_back(widget);
    }
    return children;
}

void LayoutGroup::PlaceChild(Widget& child, UiAxis axis, float start, float extent) {
    child.TakeSlot(axis, start, extent);
}

float LayoutGroup::InnerSize(UiAxis axis) const {
    return Rectangle().Size()[axis] - padding.Total(axis);
}

float LayoutGroup::AlignedStart(UiAxis axis, float extent) const {
    const Vec2 point = AlignmentPoint(align);
    // The vertical start counts from the top, so y is turned round. With an inner width of 280
    // after a left padding of 10, something 100 wide starts at 10 + 180 * 0.5 = 100 when centred.
    return padding.Leading(axis) + (InnerSize(axis) - extent) * (axis == AxisX ? point.x : 1 - point.y);
}

void LineLayout::Measure(UiAxis axis) {
    const List<Ref<Widget>> children = LaidOutChildren();
    float extent = axis == along ? Gaps(children.Count(), spacing) : 0;
    for (const Ref<Widget>& child : children) {
        const float wanted = WantedSize(*child, axis);
        extent = axis == along ? extent + wanted : std::max(extent, wanted);
    }
    measured[axis] = extent + padding.Total(axis);
}

void LineLayout::Arrange(UiAxis axis) {
    axis == along ? ArrangeAlong() : ArrangeAcross(axis);
}

void LineLayout::ArrangeAlong() {
    const List<Ref<Widget>> children = LaidOutChildren();
    const float gaps = Gaps(children.Count(), spacing);
    List<float> sizes;
    for (const Ref<Widget>& child : children) sizes.push_back(WantedSize(*child, along));
    const float spare = InnerSize(along) - std::accumulate(sizes.begin(), sizes.end(), gaps);

    // Spare room goes to those that grow. A row that lacks room takes it from what can wrap.
    List<float> shares;
    for (int i = 0; i < children.Count(); ++i) {
        const bool canWrap = along == AxisX && children[i]->OwnSize(along) <= 0;
        // A row with room for 200, no spacing, a fixed child of 100 and a text that wants 150 has
        // a spare of -50, all of which comes off the text.
        shares.push_back(spare >= 0 ? children[i]->grow : canWrap ? sizes[i] : 0);
    }
    const float allShares = std::accumulate(shares.begin(), shares.end(), 0.f);
    // Without shares the sizes stay as wanted, and AlignedStart deals with the room left over or
    // lacking. With 80 to spare, grow values of 1 and 3 add 20 and 60.
    for (int i = 0; i < children.Count() && allShares > 0; ++i) {
        sizes[i] = std::max(sizes[i] + spare * shares[i] / allShares, 0.f);
    }

    float start = AlignedStart(along, std::accumulate(sizes.begin(), sizes.end(), gaps));
    for (int i = 0; i < children.Count(); ++i) {
        PlaceChild(*children[i], along, start, sizes[i]);
        start += sizes[i] + spacing;
    }
}

void LineLayout::ArrangeAcross(UiAxis axis) {
    for (const Ref<Widget>& child : LaidOutChildren()) {
        const float own = child->OwnSize(axis);
        const float extent = own > 0 ? own : InnerSize(axis);
        PlaceChild(*child, axis, AlignedStart(axis, extent), extent);
    }
}

int GridLayout::ColumnCount() const {
    if (columns > 0) return columns;
    constexpr float Tolerance = 0.01f;
    // Each column but the last brings a gap, so one spacing is added to the room: (320 + 10) /
    // (100 + 10) is 3. The tolerance keeps rounding from losing a column that just fits, and the
    // minimum of 1 keeps BlockExtent and Arrange from dividing by zero.
    return std::max(FloorToInt((InnerSize(AxisX) + spacing.x + Tolerance) / (cellSize.x + spacing.x)), 1);
}

// Seven children in three columns take 3 cells across and 3 rows down. Two children take only 2
// cells across, so the alignment applies to the cells in use.
float GridLayout::BlockExtent(UiAxis axis, int childCount) const {
    const int perRow = ColumnCount();
    const int cells =
        axis == AxisX ? std::min(childCount, perRow) : CeilToInt(static_cast<double>(childCount) / perRow);
    return static_cast<float>(cells) * cellSize[axis] + Gaps(cells, spacing[axis]);
}

// Worked out on demand, without a measure pass. With columns at 0 the answer depends on the
// present width of the widget.
std::optional<float> GridLayout::PreferredSize(UiAxis axis) const {
    return BlockExtent(axis, LaidOutChildren().Count()) + padding.Total(axis);
}

void GridLayout::Arrange(UiAxis axis) {
    const List<Ref<Widget>> children = LaidOutChildren();
    const int perRow = ColumnCount();
    const float start = AlignedStart(axis, BlockExtent(axis, children.Count()));
    for (int i = 0; i < children.Count(); ++i) {
        const int cell = axis == AxisX ? i % perRow : i / perRow;
        PlaceChild(*children[i], axis, start + static_cast<float>(cell) * (cellSize[axis] + spacing[axis]),
                   cellSize[axis]);
    }
}

} // namespace engine

REFLECT(engine::LayoutPart, engine::WidgetPart) {}

REFLECT(engine::SizeFitter, engine::LayoutPart) {
    FIELDS(fitWidth, fitHeight);
}

REFLECT(engine::LayoutGroup, engine::LayoutPart) {
    FIELDS(padding, align);
}

REFLECT(engine::LineLayout, engine::LayoutGroup) {
    FIELDS(spacing);
}

REFLECT(engine::RowLayout, engine::LineLayout) {}

REFLECT(engine::ColumnLayout, engine::LineLayout) {}

REFLECT(engine::GridLayout, engine::LayoutGroup) {
    FIELDS(cellSize, spacing, columns);
}
