/*
 * Fills a cell from a piece's record and opens the dialog in which the piece is put on or taken
 * off. Init copies the record and looks up its definition, and the rest of the cell works from
 * these two. The dialog's content gets the cell itself, so changes made there land in the cell's
 * copy. They reach the save only through SaveData, which finds the piece by its index.
 */
#include "game/screens/equipment/equipment_cell.h"

#include "engine/content/reflect.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "game/core/language_config.h"
#include "game/rpg/armoury.h"
#include "game/rpg/equipment_obj.h"
#include "game/rpg/rpg_helper.h"
#include "game/screens/equipment/equipment_detail.h"
#include "game/screens/equipment/equipment_screen.h"
#include "game/screens/hud/building_btn.h"
#include "game/screens/hud/control_panel.h"
#include "game/ui/indicators.h"
#include "game/ui/publish_panel.h"
#include "game/ui/ui_manager.h"

namespace {

constexpr int EquipText = 199;
constexpr int TakeOffText = 200;

} // namespace

Ref<EquipmentUIItem> EquipmentUIItem::Create(Ref<EquipmentUIItem> prefab, Ref<SceneObject> parent,
                                             const EquipmentSaveData& record) {
    const Ref<EquipmentUIItem> cell = Instantiate(prefab, parent);
    cell->SetActive(true);
    cell->Init(record);
    // Init reports a missing definition only by leaving equipmentObj empty. Such a cell is
    // destroyed here, so callers get either a filled cell or an empty reference.
    if (cell->equipmentObj) return cell;
    Destroy(cell->Node());
    return {};
}

Ref<EquipmentUIItem> EquipmentUIItem::FindIn(const List<Ref<EquipmentUIItem>>& cells, int index) {
    for (const Ref<EquipmentUIItem>& cell : cells) {
        if (cell->equipmentSaveData.index == index) return cell;
    }
    return {};
}

void EquipmentUIItem::Init(const EquipmentSaveData& record) {
    equipmentSaveData = record;
    equipmentObj = EquipmentObj::Find(record.objSaveKey);
    // Leaves before the widgets are touched, as the icon and the tint come from the definition.
    if (!equipmentObj) return;

    Icon->sprite = equipmentObj->Icon;
    qualityImg->SetColor(RPGHelper::QualityTint(equipmentObj->Quality));
    // Init may run again on the same cell. Without the clearing, one tap would then open the
    // dialog more than once.
    button->onClick.Clear();
    button->onClick.Add(this, &EquipmentUIItem::ShowEquipmentDetail);
    if (redPoint) {
        // The point is tied to the one on the HUD's button before it gets its count, so that an
        // unseen piece adds its 1 there.
        redPoint->Init(UIManager::It()->GameControllPanel->EquipmentPanelBtn->redPoint);
        redPoint->SetCount(record.isLook ? 0 : 1);
    }
    ShowLock();
}

// Takes back what the cell counted for. Otherwise an unseen piece whose cell is gone would still
// count on the HUD's button.
void EquipmentUIItem::OnDestroy() {
    if (redPoint) redPoint->SetCount(0);
}

Ref<EquipmentUIContent> EquipmentUIItem::Screen() const {
    return GetComponentInParent<EquipmentUIContent>();
}

void EquipmentUIItem::ShowEquipmentDetail() {
    const Ref<EquipmentUIContent> screen = Screen();
    const Ref<PublishPanel> dialog =
        UIManager::It()->ShowPublishPanel(LanguageConfig::Get(equipmentObj->nameID));
    const auto detail = dialog->AddCustomChild(screen->EquipmentDetailContentPrefab, dialog->itemContent);
    detail->Init(this);
    detail->SetActive(true);
    MarkSeen();

    // An empty reference stands for taking off. The type passed with it then tells Equip which
    // slot is meant.
    const Ref<EquipmentUIItem> toWear = IsEquiped ? nullptr : this;
    // The handler holds the screen, the dialog and the type by value, so it does not read this
    // cell's fields when it runs.
    dialog->AddFuncBtn(LanguageConfig::Get(IsEquiped ? TakeOffText : EquipText),
                       [screen, dialog, toWear, type = equipmentObj->equipmentType] {
                           screen->Equip(toWear, type);
                           dialog->Close();
                       });
}

void EquipmentUIItem::MarkSeen() {
    // A piece already seen needs neither a new count nor another save.
    if (equipmentSaveData.isLook) return;
    equipmentSaveData.isLook = true;
    if (redPoint) redPoint->SetCount(0);
    SaveData();
}

// Replaces the whole record and not single fields, so the copy must be up to date in all of them
// when this is called.
void EquipmentUIItem::SaveData() const {
    EquipmentSaveData* saved = Armoury::FindPiece(equipmentSaveData.index);
    if (!saved) return;
    *saved = equipmentSaveData;
    Armoury::SavePieces();
}

void EquipmentUIItem::ShowLock() const {
    if (lockFlag) lockFlag->SetActive(equipmentSaveData.isLock);
}

REFLECT(EquipmentUIItem, UIBase) {
    FIELDS(qualityImg, Icon, button, redPoint, lockFlag);
}
