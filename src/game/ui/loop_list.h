#pragma once

#include <any>

#include "game/ui/ui_base.h"

namespace engine {
class ScrollView;
}

namespace Varn::UI {

class LoopListContent;

/// The base of a LoopListContent's cells, each of which shows one entry after another.
class LoopListItem : public Component {
public:
    /// Once, when the list has made the cell.
    virtual void Init(Ref<LoopListContent> datacontent) { DataContent = datacontent; }
    /// An override calls this and then shows `_target`, which holds the element type given to InitDatas.
    virtual void UpdateData(int index, const std::any& _target) { Index = index; }

    Widget& RT() const;

    Ref<LoopListContent> DataContent;
    int Index = 0;
};

/// The content of a scroll view that shows a long list with few cells. It keeps a window of lines around the
/// visible page, and moves lines from one end of the window to the other as the player scrolls.
class LoopListContent final : public Component {
public:
    enum class Direction { Horizontal, Vertical };

    /// Only the first call counts, and creation makes one.
    void Init();

    /// Takes a copy of the entries and fits the content and the number of cells to them. The cells that stay
    /// show their old entries until UpdateAllShow.
    void InitDatas(List<std::any> data);
    template <class T>
    void InitDatas(const List<T>& data) {
        InitDatas(List<std::any>(data.begin(), data.end()));
    }

    /// Binds the cell of that index again, or makes it, if the index lies in the window.
    void UpdateShow(int index);
    /// Binds every cell again and scrolls to the top.
    void UpdateAllShow();
    void DeleteShow(int index);
    /// Jumps so that the line of `index` comes first. `lerpTime` has no effect.
    void ShowIndexInScreen(int index, float lerpTime);

    Vec2 CellRect() const;
    /// The extent of a line along the scroll axis.
    float CellWidthByDir() const;
    float ContentAnchorPositionByDir() const;
    /// The cells in a line.
    int PageCountByDir() const;
    int PageCount() const { return Rows() * Columns(); }
    /// The window's rows and columns.
    Vec2 InstantiateSize() const;
    int InstantiateCount() const;
    int CurrentShowBeginIndex() const { return currentShowFirstRow * PageCountByDir(); }
    int CurrentShowEndIndex() const { return CurrentShowBeginIndex() + InstantiateCount() - 1; }
    bool IndexIsshow(int index) const;
    /// The longest useful scroll.
    float MaxPrevPos() const;
    int dirFlag() const { return IsVertical() ? -1 : 1; }

    void OnCreate() override { Init(); }
    void OnFrame() override;

    Ref<LoopListItem> CellPrefab;
    /// The rows and columns that the view shows at once.
    Vec2 m_Page{5, 5};
    Direction direction = Direction::Horizontal;
    /// The lines kept beyond the page on either side.
    int m_BufferNo = 5;
    /// The window's cells, in order of index.
    List<Ref<LoopListItem>> m_InstantiateItems;

private:
    bool IsVertical() const { return direction == Direction::Vertical; }
    int Rows() const { return static_cast<int>(m_Page.x); }
    int Columns() const { return static_cast<int>(m_Page.y); }
    int PageLines() const { return IsVertical() ? Rows() : Columns(); }
    int LinesNeeded() const;
    Widget& RT() const;

    void MoveFirstLineToEnd();
    void MoveLastLineToFront();
    void createItem(int index);
    void removeItem(Ref<LoopListItem> item);
    void updateItem(int index, LoopListItem& item) const;
    void moveItemToIndex(int index, LoopListItem& item) const;
    Vec2 getPosByIndex(int index) const;

    List<Ref<LoopListItem>> CanUsePool;
    List<std::any> m_Datas;
    /// The window's first line.
    int currentShowFirstRow = 0;
    /// Zero until it is first asked for.
    mutable Vec2 m_InstantiateSize;
    Ref<ScrollView> m_ScrollRect;
    bool inited = false;
};

} // namespace Varn::UI

using Varn::UI::LoopListContent;
using Varn::UI::LoopListItem;
