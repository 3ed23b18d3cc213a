/*
 * Checks a scrolling list that shows many entries through a small set of reused cells. The fixture
 * lays out a 500 × 250 view, fills the list with numbers equal to their indices, and scrolls by
 * moving the content. The tests then compare the active cells with an expected index range, and
 * count the children to prove that cells are reused rather than added.
 */
#include "game/ui/loop_list.h"

#include <numeric>

#include "support/canvas_fixture.h"

namespace {

/// Cells of 100 × 50, five by five to a page, with five lines of buffer.
class LoopListTest : public CanvasTest {
protected:
    void ShowList(const std::string& fields, int count) {
        Show(R"("View": {"Widget": {"size": [500, 250]}, "ScrollView": {}, "children": {"List": {
                    "Widget": {"anchor": "top-left", "size": 100},
                    "LoopListContent": {"CellPrefab": "./Cell", )" +
             fields + R"(},
                    "children": {"Cell": {"Widget": {"size": [100, 50]}, "LoopListItem": {}}}}}})");
        list = At<LoopListContent>("View/List");
        Fill(count);
    }

    void Fill(int count) const {
        List<int> numbers(count);
        std::iota(numbers.begin(), numbers.end(), 0);
        list->InitDatas(numbers);
    }

    void ScrollRows(float rows) {
        At("View/List")->SetAnchoredPosition({0, rows * 50});
        RunFrames();
    }

    /// The visible cells must be these and no others, each in its place.
    void ExpectCells(int first, int last) const {
        int index = first;
        for (const Ref<LoopListItem>& cell : list->m_InstantiateItems) {
            // Spare cells stay in the list but inactive, so they are passed over.
            if (!cell->Node().ActiveSelf()) continue;
            ASSERT_EQ(cell->Index, index);
            // Rows grow downwards, so y is negative: index 7 is in column 2 of row 1, at (200,
            // -50).
            ASSERT_EQ(cell->RT().AnchoredPosition(), Vec2(index % 5 * 100, index / 5 * -50));
            ++index;
        }
        // For an empty list no cell is active, index stays 0, and the expected last is -1.
        EXPECT_EQ(index - 1, last);
    }

    static constexpr const char* Vertical = R"("direction": "Vertical")";
    Ref<LoopListContent> list;
};

TEST_F(LoopListTest, TheWindowFollowsTheScrollWithoutNewCells) {
    ShowList(Vertical, 500);
    EXPECT_EQ(At("View/List")->Size(), Vec2(500, 5000));

    // The window is 15 rows: the page of 5 plus 5 of buffer on both sides. At 20.5 it runs from 15
    // to 29, but exactly at 20 it starts one row earlier. At 95 it stops at the last row, 99.
    const std::tuple<float, int, int> cases[] = {
        {5.9f, 0, 14}, {20.5f, 15, 29}, {20, 14, 28}, {95, 89, 99}, {0, 0, 14}};
    for (const auto& [rows, firstRow, lastRow] : cases) {
        SCOPED_TRACE(rows);
        ScrollRows(rows);
        ExpectCells(firstRow * 5, lastRow * 5 + 4);
    }
    // One child is the prefab; the others are 15 rows of 5 cells.
    EXPECT_EQ(list->Node().ChildCount(), 1 + 75);
}

TEST_F(LoopListTest, AScrolledListCanBeReplacedByAnyShorterOne) {
    ShowList(Vertical, 1000);
    for (const int count : {22, 3, 0}) {
        SCOPED_TRACE(count);
        Fill(1000);
        list->UpdateAllShow();
        // Entry 153 is in row 30, and the window then starts at row 24, which is index 120.
        // Starting far down is what makes the shorter list hard: its cells must appear from the
        // top again.
        list->ShowIndexInScreen(153, 1);
        RunFrames();
        ExpectCells(120, 194);

        Fill(count);
        list->UpdateAllShow();
        RunFrames();
        ExpectCells(0, count - 1);
    }
    EXPECT_EQ(list->Node().ChildCount(), 1 + 75);
}

TEST_F(LoopListTest, AHorizontalListFillsColumnByColumn) {
    ShowList(R"("direction": "Horizontal", "m_Page": [3, 5], "m_BufferNo": 1)", 100);
    // Three cells fill a column, so 100 entries need 34 columns of 100.
    EXPECT_EQ(At("View/List")->Size(), Vec2(3400, 150));
    EXPECT_EQ(list->m_InstantiateItems[7]->RT().AnchoredPosition(), Vec2(200, -50));

    list->ShowIndexInScreen(31, 0);
    RunFrames();
    // 31 / 3 gives column 10, hence -1000. One line before it and one of buffer make column 8 the
    // first, whose first index is 24.
    EXPECT_EQ(list->ContentAnchorPositionByDir(), -1000);
    EXPECT_EQ(list->m_InstantiateItems.front()->Index, 24);
}

TEST_F(LoopListTest, ADeletedCellComesBackFromThePool) {
    ShowList(Vertical, 12);
    list->DeleteShow(11);
    // Index 30 lies past the 12 entries and must be ignored, as must 75 below.
    list->DeleteShow(30);
    ExpectCells(0, 10);

    list->UpdateShow(75);
    list->UpdateShow(3);
    list->UpdateShow(11);
    ExpectCells(0, 11);
    EXPECT_EQ(list->Node().ChildCount(), 1 + 12);
}

} // namespace
