/*
 * Runs the list in which the player marks pieces for breaking down. Init restores the quality
 * toggles, then gives a cell to the pieces that are neither locked nor worn, marked or not as
 * their toggle says. Taps on cells and changes of toggles both go through SetSelected, which keeps
 * SelectedIndex and the visible marks in step. DeleteSelectedItems only clears the cells away; it
 * does not touch the saved pieces.
 */
#include "game/screens/equipment/equipment_breakdown.h"

#include "engine/content/reflect.h"
#include "engine/platform/preferences.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "game/rpg/armoury.h"
#include "game/rpg/equipment_obj.h"
#include "game/rpg/rpg_helper.h"
#include "game/screens/equipment/equipment_screen.h"
#include "game/screens/hud/top_bar.h"
#include "game/world/items/items.h"

namespace {

// Each quality has its own key: quality 2 gives "EquipmentQualitySelect2".
std::string PreferenceOf(int quality) {
    return "EquipmentQualitySelect" + ToText(quality);
}

} // namespace

void EquipmentBreakdownContent::Init(Ref<EquipmentUIContent> screen) {
    statsItem->Init(screen->EquipmengShipObj);
    statsItem->UpdateShow(false);
    // Overwrites the stored choice before SetUpToggle reads it, so quality 0 starts selected each
    // time, even if the player switched it off before.
    Preferences::SetInt(PreferenceOf(0), 1);
    // The toggles must be set before the pieces are offered, since Offer reads them to decide
    // whether a new cell starts selected.
    for (int quality = 0; quality < qualitySelectToggs.Count(); ++quality) SetUpToggle(quality);

    for (const EquipmentSaveData& record : Armoury::Pieces()) {
        if (!record.isLock && !Armoury::EntryWearing(record.index)) Offer(record, *screen);
    }
    NoEquipmentTipsGo->SetActive(items.empty());
}

void EquipmentBreakdownContent::DeleteSelectedItems() {
    for (const int index : SelectedIndex) {
        const Ref<EquipmentUIItem> cell = EquipmentUIItem::FindIn(items, index);
        // An index without a cell is passed over. The mark needs no removal of its own, as it is a
        // child of the cell and goes with it.
        if (items.Remove(cell)) Destroy(cell->Node());
    }
    // Cleared only after the loop, which runs over this very list.
    SelectedIndex.clear();
    NoEquipmentTipsGo->SetActive(items.empty());
}

void EquipmentBreakdownContent::SetUpToggle(int quality) {
    Toggle& toggle = *qualitySelectToggs[quality];
    toggle.graphic->Node().Parent()->GetComponent<Image>()->SetColor(RPGHelper::QualityTint(quality));
    // Set before the handler is added, so restoring a choice does not run SelectQuality.
    toggle.SetOn(Preferences::GetInt(PreferenceOf(quality)) > 0);
    toggle.onValueChanged.Add(this, [this, quality](bool on) { SelectQuality(quality, on); });
}

// Overrides choices made singly. If one of three cells of this quality is already marked,
// switching on marks the other two, and switching off clears all three.
void EquipmentBreakdownContent::SelectQuality(int quality, bool selected) {
    for (const Ref<EquipmentUIItem>& cell : items) {
        if (cell->equipmentObj->Quality == quality) SetSelected(*cell, selected);
    }
    Preferences::SetInt(PreferenceOf(quality), selected ? 1 : 0);
}

void EquipmentBreakdownContent::Offer(const EquipmentSaveData& record, EquipmentUIContent& screen) {
    const Ref<EquipmentUIItem> cell = EquipmentUIItem::Create(itemPrefab, itemContent, record);
    if (!cell) return;
    screen.InsertItem(cell, items);

    const int quality = cell->equipmentObj->Quality;
    // A quality beyond the last toggle starts unselected: with four toggles, that holds from
    // quality 4 up.
    SetSelected(*cell, qualitySelectToggs.HasIndex(quality) && qualitySelectToggs[quality]->IsOn());
    // Create has bound the tap to the detail dialog. Here a tap has to switch the selection
    // instead.
    cell->button->onClick.Clear();
    cell->button->onClick.Add(this, [this, cell] { SetSelected(*cell, !IsSelected(*cell)); });
}

bool EquipmentBreakdownContent::IsSelected(const EquipmentUIItem& cell) const {
    return SelectedIndex.Contains(cell.equipmentSaveData.index);
}

void EquipmentBreakdownContent::SetSelected(const EquipmentUIItem& cell, bool selected) {
    // Keeps an index from being listed twice and a cell from getting a second mark.
    if (selected == IsSelected(cell)) return;
    if (!selected) {
        SelectedIndex.Remove(cell.equipmentSaveData.index);
        // Takes the last child to be the mark, so nothing else may be appended to a cell while it
        // is selected.
        Destroy(cell.Node().Children().back());
        return;
    }
    SelectedIndex.push_back(cell.equipmentSaveData.index);
    const Ref<SceneObject> mark = Instantiate(SelectItemMaskPrefab, cell.Node());
    mark->SetLocalPosition({});
    mark->SetLocalScale(Vec3(1));
    mark->SetActive(true);
}

REFLECT(EquipmentBreakdownContent, UIBase) {
    FIELDS(qualitySelectToggs, statsItem, itemContent, itemPrefab, SelectItemMaskPrefab, NoEquipmentTipsGo);
}
