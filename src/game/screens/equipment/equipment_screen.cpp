/*
 * Turns the saved pieces of the Armoury into cells, keeps them sorted in a bag or worn in slots,
 * and records changes of wear and breakdown in the Armoury. A rebuild has a fixed order: the old
 * cells are destroyed, the bag is filled with every piece, ties are reversed, and only then do
 * worn cells move from the bag to their slots. EquipmentUIs and the children of equipmentContent
 * have to end up with the same cells in the same order, so a change to one needs the same change
 * to the other. Worn cells are in neither, so lookups in the bag and breakdown do not reach them.
 */
#include "game/screens/equipment/equipment_screen.h"

#include <algorithm>
#include <tuple>

#include "engine/content/enum_name.h"
#include "engine/content/reflect.h"
#include "engine/ui/controls.h"
#include "game/core/language_config.h"
#include "game/core/time_mgr.h"
#include "game/core/utility.h"
#include "game/rpg/armoury.h"
#include "game/rpg/equipment_obj.h"
#include "game/save/player_data_helper.h"
#include "game/screens/equipment/equipment_breakdown.h"
#include "game/screens/hud/top_bar.h"
#include "game/ui/publish_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero_equipment.h"
#include "game/world/items/items.h"

namespace {

constexpr int BreakdownText = 197;
// RestoreLoadout takes any index of 0 or below for an empty slot, not just this one.
constexpr int NoPiece = -1;

/// The greater rank goes first.
auto RankOf(const EquipmentUIItem& cell) {
    // Tuples compare from the left, so the base value only decides between pieces that tie on
    // everything else. The type is negated to let the lower one win: type 1 gives -1, which beats
    // the -2 of type 2.
    const EquipmentSaveData& piece = cell.equipmentSaveData;
    const EquipmentObj& kind = *cell.equipmentObj;
    return std::tuple(piece.isLock, kind.Quality, -static_cast<int>(kind.equipmentType), !piece.isLook,
                      piece.baseValue);
}

// Adds an entry the first time a type is asked for, so do not call this while looping over
// Armoury::Loadout() itself.
EquipSaveData::EquipData& LoadoutEntry(EquipmentType type) {
    for (EquipSaveData::EquipData& entry : Armoury::Loadout()) {
        if (entry.type == type) return entry;
    }
    return Armoury::Loadout().emplace_back(EquipSaveData::EquipData{type});
}

} // namespace

void EquipmentUIContent::EquipmentSlot::Equip(Ref<EquipmentUIItem> cell, EquipmentUIContent& screen) {
    // The old cell goes back while the new one is still in the list and among the siblings, so the
    // place that InsertItem finds holds for both.
    if (equipmentUI) {
        equipmentUI->IsEquiped = false;
        equipmentUI->Node().SetParent(screen.equipmentContent, Keep::LocalPose);
        screen.InsertItem(equipmentUI, screen.EquipmentUIs);
    }

    equipmentUI = cell;
    if (cell) {
        cell->Node().SetParent(transform, Keep::LocalPose);
        cell->Node().SetLocalPosition({});
        cell->Node().SetLocalScale(Vec3(1));
        cell->IsEquiped = true;
        screen.EquipmentUIs.Remove(cell);
    }

    EquipSaveData::EquipData& entry = LoadoutEntry(equipmentType);
    // Emptying a slot keeps its entry and marks it with NoPiece. The entry has to be up to date
    // before it is saved and handed to the hero.
    entry.equipmentSaveIndex = cell ? cell->equipmentSaveData.index : NoPiece;
    Armoury::SaveLoadout();
    Hero::Instance()->equipments->UpdateEquipAttribute(entry);
}

void EquipmentUIContent::OnCreate() {
    BreakBtn->onClick.Add(this, &EquipmentUIContent::OpenBreakdown);
    // The handler relies on the new piece being the last in the Armoury when the event arrives.
    NotificationCenter::It().AddEventHandler(
        EquipmentObj::PieceAddedEvent,
        {this, [this](const EventArgs&) { CreateItem(Armoury::Pieces().back()); }});
    RefreshView();
}

void EquipmentUIContent::OnEnable() {
    PauseGame();
    // A dialog that closes over the screen resumes the game, and then opens the screen's panel again.
    PopupPanel::AnyPopupOpen->Add(this, &EquipmentUIContent::PauseGame);
}

// Time returns to normal speed, not to whatever scale was set before the screen opened.
void EquipmentUIContent::OnDisable() {
    PopupPanel::AnyPopupOpen->Remove(this, &EquipmentUIContent::PauseGame);
    TimeMgr::SetTimeScale(1);
}

void EquipmentUIContent::PauseGame() {
    TimeMgr::SetTimeScale(0);
}

// Building the screen

void EquipmentUIContent::RefreshView() {
    ClearCells();
    FillBag();
    SortBag();
    RestoreLoadout();
    ShowWhetherEmpty();
}

void EquipmentUIContent::ClearCells() {
    for (EquipmentSlot& slot : Slots) Utility::DestroyObjectOf(std::exchange(slot.equipmentUI, {}));
    Utility::DestroyList(EquipmentUIs);
}

// CreateItem refuses a record without a definition, so kept lacks it. Equal sizes mean that
// nothing was dropped, and then the save is not written.
void EquipmentUIContent::FillBag() {
    List<EquipmentSaveData> kept;
    for (const EquipmentSaveData& record : Armoury::Pieces()) {
        if (CreateItem(record)) kept.push_back(record);
    }
    if (kept.size() == Armoury::Pieces().size()) return;
    Armoury::Pieces() = std::move(kept);
    Armoury::SavePieces();
}

// The bag is in order already, so all this does is to reverse each run of ties: the newest piece goes first.
void EquipmentUIContent::SortBag() {
    for (int i = 0; i < EquipmentUIs.Count(); ++i) {
        // Swapping on a tie is what reverses a run: tied cells A B C become B A C, then C A B, and
        // with the next i C B A. The siblings may differ from the list on the way but match it at
        // the end.
        for (int j = i + 1; j < EquipmentUIs.Count(); ++j) {
            if (CompareItemFunc(EquipmentUIs[i], EquipmentUIs[j])) continue;
            EquipmentUIs[j]->Node().SetSiblingIndex(i);
            std::swap(EquipmentUIs[i], EquipmentUIs[j]);
        }
    }
}

// Needs a filled bag and empty slots: only then does a failed CellInBag mean that the piece no
// longer exists.
void EquipmentUIContent::RestoreLoadout() {
    // A later piece could be given the index of one that is gone.
    for (EquipSaveData::EquipData& entry : Armoury::Loadout()) {
        if (entry.equipmentSaveIndex <= 0 || CellInBag(entry.equipmentSaveIndex)) continue;
        entry.equipmentSaveIndex = NoPiece;
        Armoury::SaveLoadout();
    }

    // Equip writes to the live loadout and may add an entry to it, so this loop walks a copy.
    const List<EquipSaveData::EquipData> loadout = Armoury::Loadout();
    for (const EquipSaveData::EquipData& entry : loadout) {
        if (entry.equipmentSaveIndex <= 0) continue;
        // Equipping takes the cell out of the bag, so if two entries name the same piece, the
        // second finds nothing here.
        if (const auto cell = CellInBag(entry.equipmentSaveIndex))
            Equip(cell, cell->equipmentObj->equipmentType);
    }
}

// The bag

bool EquipmentUIContent::CreateItem(const EquipmentSaveData& record) {
    const Ref<EquipmentUIItem> cell = EquipmentUIItem::Create(itemPrefab, equipmentContent, record);
    if (cell) InsertItem(cell, EquipmentUIs);
    return static_cast<bool>(cell);
}

void EquipmentUIContent::InsertItem(Ref<EquipmentUIItem> cell, Cells& bag) {
    // Stops at the first cell that the new one strictly beats. Among cells of quality 3, 2, 2, 1
    // that are otherwise equal, another 2 gets place 3. The same number serves as sibling index,
    // so the cell must already be a child of equipmentContent.
    int place = 0;
    while (place < bag.Count() && !CompareItemFunc(cell, bag[place])) ++place;
    cell->Node().SetSiblingIndex(place);
    bag.Insert(place, cell);
    ShowWhetherEmpty();
}

bool EquipmentUIContent::CompareItemFunc(Ref<EquipmentUIItem> e1, Ref<EquipmentUIItem> e2) {
    // Strictly greater, so a tie gives false both ways round. InsertItem and SortBag both depend
    // on that.
    return RankOf(*e1) > RankOf(*e2);
}

Ref<EquipmentUIItem> EquipmentUIContent::GetItem(Ref<EquipmentObj> definition) const {
    for (const Ref<EquipmentUIItem>& cell : EquipmentUIs) {
        if (cell->equipmentObj == definition) return cell;
    }
    return {};
}

Ref<EquipmentUIItem> EquipmentUIContent::CellInBag(int index) const {
    return EquipmentUIItem::FindIn(EquipmentUIs, index);
}

void EquipmentUIContent::ShowWhetherEmpty() const {
    NullItemGo->SetActive(EquipmentUIs.empty());
}

// A type without a slot is only logged: the cell stays in the bag and the loadout is unchanged.
void EquipmentUIContent::Equip(Ref<EquipmentUIItem> cell, EquipmentType type) {
    const auto slot = std::find_if(Slots.begin(), Slots.end(),
                                   [&](const EquipmentSlot& each) { return each.equipmentType == type; });
    if (slot != Slots.end()) {
        slot->Equip(cell, *this);
    } else {
        Log::Error("没有目标装备的装备卡槽 " + EnumName(type));
    }
    // InsertItem did this for the returning cell, but the new cell left the bag after that.
    ShowWhetherEmpty();
}

// Breakdown

void EquipmentUIContent::OpenBreakdown() {
    const std::string caption = LanguageConfig::Get(BreakdownText);
    const Ref<PublishPanel> dialog = UIManager::It()->ShowPublishPanel(caption);
    const auto choice = dialog->AddCustomChild(EquipmentBreakdownContentPrefab, dialog->itemContent);
    choice->Init(this);
    dialog->AddFuncBtn(caption, {this, [this, choice] {
                                     // The breakdown runs while the arguments are worked out, so
                                     // the pieces are gone before the shards are paid in, and
                                     // SelectedIndex is read before the dialog deletes its
                                     // selected items.
                                     PlayerDataHelper::AddItem(EquipmengShipObj,
                                                               BreakdownItems(choice->SelectedIndex));
                                     choice->DeleteSelectedItems();
                                     choice->statsItem->UpdateShow(false);
                                 }});
}

int EquipmentUIContent::BreakdownItems(const List<int>& indexes) {
    int shards = 0;
    // Goes backwards because BreakdownItem removes the cell from this list, which would make a
    // forward loop skip the next one. The indexes are save indexes, not places in the bag.
    for (int i = EquipmentUIs.Count() - 1; i >= 0; --i) {
        if (indexes.Contains(EquipmentUIs[i]->equipmentSaveData.index))
            shards += BreakdownItem(EquipmentUIs[i]);
    }
    return shards;
}

int EquipmentUIContent::BreakdownItem(Ref<EquipmentUIItem> cell) {
    if (!cell) Utility::BugLog("BreakdownItem item=null");

    Armoury::RemovePiece(cell->equipmentSaveData.index);
    EquipmentUIs.Remove(cell);
    Destroy(cell->Node());
    ShowWhetherEmpty();
    return cell->equipmentObj->BreakdownYield();
}

REFLECT(EquipmentUIContent::EquipmentSlot) {
    FIELDS(equipmentType, transform);
}

REFLECT(EquipmentUIContent, UIBase) {
    FIELDS(Slots, NullItemGo, itemPrefab, equipmentContent, BreakBtn, EquipmengShipObj,
           EquipmentDetailContentPrefab, EquipmentBreakdownContentPrefab, EquipmentAffixRefreshContentPrefab);
}
