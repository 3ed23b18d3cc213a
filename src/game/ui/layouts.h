#pragma once

#include "engine/ui/layout.h"
#include "game/ui/ui_base.h"

namespace Varn::UI {

/// Fits a widget to its text within limits, and on request lowers the font size until the text fits them.
class TextSizeFitter final : public SizeFitter {
public:
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    void OnCreate() override;

    // The least and the greatest extent.
    Vec2 m_HorizontalRange{0, 9999};
    Vec2 m_VerticalRange{0, 9999};
    bool m_VerticalRangeMaxedChangeFontSize = false;
    /// The font size to start with, and the largest that the search may choose.
    int m_BestFontSize = 40;

private:
    void FitHeight();
    /// Finds the largest font size that fits, starting from the present one.
    void FontResizeCompute();
    void StepFontSize(int step);

    Ref<Text> text;
    /// The height that the text asks for.
    float lastY = 0;
};

/// A grid whose cells share out the room that it has.
class FlexibleGridLayout final : public LayoutGroup {
public:
    /// The first three choose the rows and columns themselves and fit both ways.
    enum class FitType { Uniform, Width, Height, FixedRows, FixedCols };

    /// Does all the work.
    void MeasureHorizontal() override;
    // A layout above it assigns its room only after measuring, so these make up for a change of that.
    void SetLayoutHorizontal() override { FollowRoom(); }
    void SetLayoutVertical() override { FollowRoom(); }

    FitType fitType = FitType::Uniform;
    int rows = 0;
    int columns = 0;
    Vec2 cellSize;
    Vec2 spacing;
    bool fitX = false;
    bool fitY = false;

private:
    void CountLines(int childCount);
    void FitCells();
    void FollowRoom();

    Vec2 measuredRoom;
};

} // namespace Varn::UI

using Varn::UI::FlexibleGridLayout;
using Varn::UI::TextSizeFitter;
