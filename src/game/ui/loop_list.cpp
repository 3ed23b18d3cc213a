/*
 * Shows a long list through a limited set of cells that are bound again as the content scrolls.
 * InitDatas stores the entries, sizes the content for all of them, and makes cells or puts spare
 * ones in a pool. OnFrame then compares the scroll offset with the window's first line, and
 * rotates lines between the ends of m_InstantiateItems. An entry's cell is found by subtracting
 * the window's first index from the entry's, so that list has to stay in step with
 * currentShowFirstRow.
 */
#include "game/ui/loop_list.h"

#include <algorithm>

#include "engine/content/reflect.h"
#include "engine/platform/input.h"
#include "engine/ui/scroll_view.h"

namespace Varn::UI {

Widget& LoopListItem::RT() const {
    return Widget::Of(Node());
}

Widget& LoopListContent::RT() const {
    return Widget::Of(Node());
}

// Without a prefab, a cell counts as 100 by 100.
Vec2 LoopListContent::CellRect() const {
    return CellPrefab ? CellPrefab->RT().Size() : Vec2(100);
}

float LoopListContent::CellWidthByDir() const {
    return IsVertical() ? CellRect().y : CellRect().x;
}

float LoopListContent::ContentAnchorPositionByDir() const {
    const Vec2 position = RT().AnchoredPosition();
    return IsVertical() ? position.y : position.x;
}

int LoopListContent::PageCountByDir() const {
    return IsVertical() ? Columns() : Rows();
}

Vec2 LoopListContent::InstantiateSize() const {
    // The size is worked out once and kept, so a later change of the page, direction or buffer
    // does not alter the window. The defaults give 5 rows and 5 + 2 * 5 = 15 columns, which is 75
    // cells.
    if (m_InstantiateSize == Vec2()) {
        const int buffers = 2 * m_BufferNo;
        m_InstantiateSize =
            IsVertical() ? Vec2(Rows() + buffers, Columns()) : Vec2(Rows(), Columns() + buffers);
    }
    return m_InstantiateSize;
}

int LoopListContent::InstantiateCount() const {
    return ToInt(InstantiateSize().x) * ToInt(InstantiateSize().y);
}

bool LoopListContent::IndexIsshow(int index) const {
    return index >= CurrentShowBeginIndex() && index <= CurrentShowEndIndex();
}

// A partly filled line counts as a whole one: 23 entries at 5 per line need 5 lines.
int LoopListContent::LinesNeeded() const {
    return CeilToInt(static_cast<double>(m_Datas.Count()) / PageCountByDir());
}

float LoopListContent::MaxPrevPos() const {
    return static_cast<float>(LinesNeeded() - PageLines()) * CellWidthByDir();
}

void LoopListContent::Init() {
    if (std::exchange(inited, true)) return;
    m_ScrollRect = GetComponentInParent<ScrollView>();
    m_ScrollRect->horizontal = !IsVertical();
    m_ScrollRect->vertical = IsVertical();
    if (CellPrefab) CellPrefab->SetActive(false);
}

void LoopListContent::InitDatas(List<std::any> data) {
    m_Datas = std::move(data);
    // The content is never shorter than a page, even for a few entries or none.
    const int lines = std::max(LinesNeeded(), PageLines());
    RT().SetSize((IsVertical() ? Vec2(Columns(), lines) : Vec2(lines, Rows())) * CellRect());

    // A short list gets no more cells than entries: 12 entries make 12 cells, though the default
    // window has places for 75.
    const int cells = std::min(InstantiateCount(), m_Datas.Count());
    while (m_InstantiateItems.Count() > cells) removeItem(m_InstantiateItems.back());
    // The present count is also the next free place, so each new cell is appended in order of
    // index.
    while (m_InstantiateItems.Count() < cells)
        createItem(CurrentShowBeginIndex() + m_InstantiateItems.Count());
}

void LoopListContent::UpdateShow(int index) {
    if (!IndexIsshow(index)) return;
    const int place = index - CurrentShowBeginIndex();
    if (m_InstantiateItems.HasIndex(place)) {
        updateItem(index, *m_InstantiateItems[place]);
    } else {
        createItem(index);
    }
}

void LoopListContent::UpdateAllShow() {
    for (int place = 0; place < m_InstantiateItems.Count(); ++place) {
        moveItemToIndex(CurrentShowBeginIndex() + place, *m_InstantiateItems[place]);
    }
    // Only Init finds the scroll view that the next line needs, so it runs here in case it has not
    // yet.
    Init();
    m_ScrollRect->SetVerticalPosition(1);
}

void LoopListContent::DeleteShow(int index) {
    const int place = index - CurrentShowBeginIndex();
    if (IndexIsshow(index) && m_InstantiateItems.HasIndex(place)) removeItem(m_InstantiateItems[place]);
}

void LoopListContent::ShowIndexInScreen(int index, float lerpTime) {
    const int line = index / PageCountByDir();
    const float scroll = CellWidthByDir() * static_cast<float>(line);
    const Vec2 position = RT().AnchoredPosition();
    RT().SetAnchoredPosition(IsVertical() ? Vec2(position.x, scroll) : Vec2(-scroll, position.y));
}

// Both loops use one boundary, so the last line that moves forward moves back again within the frame.
void LoopListContent::OnFrame() {
    const float offset = -ContentAnchorPositionByDir() * static_cast<float>(dirFlag());
    const auto boundary = [&] {
        return static_cast<float>(currentShowFirstRow + m_BufferNo) * CellWidthByDir();
    };

    while (offset >= boundary()) {
        // The window's first line goes no further than the first line of the last page.
        if (currentShowFirstRow >= LinesNeeded() - PageLines()) return;
        MoveFirstLineToEnd();
    }
    while (offset <= boundary() && currentShowFirstRow > 0) MoveLastLineToFront();
}

void LoopListContent::MoveFirstLineToEnd() {
    auto& cells = m_InstantiateItems;
    const int moved = std::min(PageCountByDir(), cells.Count());
    std::rotate(cells.begin(), cells.begin() + moved, cells.end());
    for (int j = 0; j < moved; ++j) {
        // The end index still belongs to the old window, because the first line advances only
        // after the loop. In a full default window the first move takes cells 0 to 4 to indices 75
        // to 79.
        moveItemToIndex(CurrentShowEndIndex() + 1 + j, *cells[cells.Count() - moved + j]);
    }
    ++currentShowFirstRow;
}

void LoopListContent::MoveLastLineToFront() {
    // This comes first, so that the begin index below is already that of the line being added at
    // the front.
    --currentShowFirstRow;
    auto& cells = m_InstantiateItems;
    const int moved = std::min(PageCountByDir(), cells.Count());
    std::rotate(cells.begin(), cells.end() - moved, cells.end());
    for (int j = 0; j < moved; ++j) moveItemToIndex(CurrentShowBeginIndex() + j, *cells[j]);
}

void LoopListContent::createItem(int index) {
    Ref<LoopListItem> item;
    if (CanUsePool.empty()) {
        item = Instantiate(CellPrefab, Node());
        // A cell from the pool has been through Init before, so only a new one gets the call.
        item->Init(this);
    } else {
        item = CanUsePool.front();
        CanUsePool.RemoveAt(0);
    }

    // The positions from getPosByIndex count from the content's top left corner, so anchors and
    // pivot must both lie there.
    constexpr Vec2 TopLeft(0, 1);
    item->RT().SetAnchors(TopLeft, TopLeft);
    item->RT().SetPivot(TopLeft);
    // The name tells the index at which the cell was last created or taken from the pool; it does
    // not follow later moves.
    item->Node().SetName("item" + ToText(index));
    m_InstantiateItems.push_back(item);
    moveItemToIndex(index, *item);
}

// The parameter is a Ref of its own, because callers pass an element of the very list from which
// it is erased here.
void LoopListContent::removeItem(Ref<LoopListItem> item) {
    item->SetActive(false);
    CanUsePool.push_back(item);
    m_InstantiateItems.Remove(item);
}

void LoopListContent::updateItem(int index, LoopListItem& item) const {
    // The window can reach past the last entry, and cells there are hidden until they move back
    // onto one.
    const bool hasEntry = m_Datas.HasIndex(index);
    item.SetActive(hasEntry);
    if (hasEntry) item.UpdateData(index, m_Datas[index]);
}

void LoopListContent::moveItemToIndex(int index, LoopListItem& item) const {
    item.RT().SetAnchoredPosition(getPosByIndex(index));
    updateItem(index, item);
}

Vec2 LoopListContent::getPosByIndex(int index) const {
    const int line = index / PageCountByDir();
    const int place = index % PageCountByDir();
    return (IsVertical() ? Vec2(place, -line) : Vec2(line, -place)) * CellRect();
}

} // namespace Varn::UI

namespace LoopList {

/// A developer's aid that fills a list with numbers. W adds one at the front, and S at the end.
class Test final : public Component {
public:
    void OnStart() override {
        for (int number = 0; number < 1000; ++number) numbers.push_back(number);
        list->InitDatas(numbers);
    }

    void OnFrame() override {
        if (Input::KeyDown(KeyCode::W)) AddAt(0);
        if (Input::KeyDown(KeyCode::S)) AddAt(numbers.Count());
    }

    Ref<LoopListContent> list;

private:
    void AddAt(int index) {
        // The new number is the count before the insertion, so the first one added is 1000.
        numbers.Insert(index, numbers.Count());
        list->InitDatas(numbers);
        list->UpdateAllShow();
        // The jump has to come last, since UpdateAllShow scrolls back to the top.
        list->ShowIndexInScreen(index, 0);
    }

    List<int> numbers;
};

} // namespace LoopList

REFLECT_ENUM(LoopListContent::Direction, Horizontal, Vertical);

REFLECT(LoopListItem, Component) {}

REFLECT(LoopListContent, Component) {
    FIELDS(CellPrefab, m_Page, direction, m_BufferNo);
    type.Check([](const LoopListContent& list, const ReportMistake& report) {
        if (list.m_Page.x < 1 || list.m_Page.y < 1)
            report("expected a page of at least one row and one column");
    });
}

REFLECT(LoopList::Test, Component) {
    FIELDS(list);
}
