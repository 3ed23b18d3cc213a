/*
 * Sizes text widgets within limits and shares out a grid's room among its cells. The fitter's
 * vertical pass measures the text into lastY, may step the font size and measure again, and only
 * then writes the clamped height. The grid does its whole job in the horizontal measuring pass;
 * its later passes repeat that only if the room differs from the one recorded there.
 */
#include "game/ui/layouts.h"

#include <algorithm>

#include "engine/content/reflect.h"
#include "engine/ui/text.h"

namespace Varn::UI {

namespace {

constexpr int SmallestFontSize = 1;

// Divides as double, because an integer division would lose the partly filled line: 7 cells at 3
// per line give 3 lines, not 2.
int LinesFor(int cells, int perLine) {
    return CeilToInt(static_cast<double>(cells) / perLine);
}

} // namespace

void TextSizeFitter::OnCreate() {
    SizeFitter::OnCreate();
    text = GetComponent<Text>();
    if (!text) {
        Destroy(this);
        Log::Error("A TextSizeFitter needs a Text beside it: " + Path());
    } else if (m_VerticalRangeMaxedChangeFontSize) {
        text->SetShrinkToFit(false);
        text->SetFontSize(m_BestFontSize);
    }
}

void TextSizeFitter::SetLayoutHorizontal() {
    SizeFitter::SetLayoutHorizontal();
    if (!fitWidth) return;
    Rectangle().SetSizeAlong(AxisX, Clamp(Rectangle().Size().x, m_HorizontalRange.x, m_HorizontalRange.y));
}

void TextSizeFitter::SetLayoutVertical() {
    if (!fitHeight) return;
    FitHeight();
    if (m_VerticalRangeMaxedChangeFontSize && text) FontResizeCompute();
    const float currentY = Clamp(lastY, m_VerticalRange.x, m_VerticalRange.y);
    Rectangle().SetSizeAlong(AxisY, currentY);
}

void TextSizeFitter::FitHeight() {
    SizeFitter::SetLayoutVertical();
    lastY = Rectangle().Size().y;
}

void TextSizeFitter::FontResizeCompute() {
    const float limit = m_VerticalRange.y;
    const auto shrinkUntilItFits = [&] {
        while (lastY > limit && text->FontSize() > SmallestFontSize) StepFontSize(-1);
    };

    shrinkUntilItFits();
    while (lastY < limit && text->FontSize() < m_BestFontSize) StepFontSize(1);
    // Growing stops at the first size that reaches the limit, which may overshoot it. With a limit
    // of 100, heights of 90 at size 20 and 104 at 21 end the loop at 21, and this steps back to
    // 20.
    shrinkUntilItFits();
}

void TextSizeFitter::StepFontSize(int step) {
    text->SetFontSize(text->FontSize() + step);
    FitHeight();
}

void FlexibleGridLayout::MeasureHorizontal() {
    measuredRoom = Rectangle().Size();
    if (Node().ChildCount() == 0) return;
    CountLines(Node().ChildCount());
    FitCells();

    const List<Ref<Widget>> children = LaidOutChildren();
    for (int i = 0; i < children.Count(); ++i) {
        const Vec2 cell(i % columns, i / columns);
        const Vec2 start = cellSize * cell + spacing * cell;
        for (const UiAxis axis : {AxisX, AxisY}) {
            PlaceChild(*children[i], axis, start[axis] + padding.Leading(axis), cellSize[axis]);
        }
    }
}

void FlexibleGridLayout::FollowRoom() {
    if (Rectangle().Size() != measuredRoom) MeasureHorizontal();
}

void FlexibleGridLayout::CountLines(int childCount) {
    if (fitType != FitType::FixedRows && fitType != FitType::FixedCols) {
        fitX = fitY = true;
        // Starts from the smallest square that holds the children: 5 give 3 by 3, which Width then
        // cuts to 2 rows and Height to 2 columns.
        rows = columns = CeilToInt(std::sqrt(childCount));
    }
    // Both counts are divisors further on, so a count left at zero must not get through.
    rows = std::max(rows, 1);
    columns = std::max(columns, 1);
    if (fitType == FitType::Width || fitType == FitType::FixedCols) rows = LinesFor(childCount, columns);
    if (fitType == FitType::Height || fitType == FitType::FixedRows) columns = LinesFor(childCount, rows);
}

void FlexibleGridLayout::FitCells() {
    const Vec2 lines(columns, rows);
    const Vec2 room(InnerSize(AxisX), InnerSize(AxisY));
    // The gaps number one fewer than the lines, and each cell gives up an equal part of them: 320
    // of room, 3 columns and a spacing of 10 leave 320/3 - 10/3 * 2 = 100.
    const Vec2 fitted = room / lines - spacing / lines * (lines - 1.f);
    if (fitX) cellSize.x = fitted.x;
    if (fitY) cellSize.y = fitted.y;
}

} // namespace Varn::UI

REFLECT(TextSizeFitter, SizeFitter) {
    FIELDS(m_HorizontalRange, m_VerticalRange, m_VerticalRangeMaxedChangeFontSize, m_BestFontSize);
}

REFLECT_ENUM(FlexibleGridLayout::FitType, Uniform, Width, Height, FixedRows, FixedCols);

REFLECT(FlexibleGridLayout, LayoutGroup) {
    FIELDS(fitType, rows, columns, cellSize, spacing, fitX, fitY);
}
