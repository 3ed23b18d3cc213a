#pragma once

#include "game/rpg/equipment_save_data.h"
#include "game/ui/ui_base.h"

class EquipmentUIContent;
class RedPoint;

namespace RPG {
class EquipmentObj;
}

/// One piece in the bag, in a slot or in the breakdown list. It works on a copy of the piece's record.
class EquipmentUIItem final : public UIBase {
public:
    /// A cell under `parent` that shows the record; empty when the record has no definition.
    static Ref<EquipmentUIItem> Create(Ref<EquipmentUIItem> prefab, Ref<SceneObject> parent,
                                       const EquipmentSaveData& record);
    /// The cell of the piece with that index, if it is among them.
    static Ref<EquipmentUIItem> FindIn(const List<Ref<EquipmentUIItem>>& cells, int index);

    /// `equipmentObj` stays empty when the record's definition no longer exists.
    void Init(const EquipmentSaveData& record);
    /// Opens the piece's dialog, from which it is put on or taken off.
    void ShowEquipmentDetail();
    /// Writes the copy back, unless the piece is gone from the save.
    void SaveData() const;
    void ShowLock() const;

    /// The equipment screen that the cell lies in.
    Ref<EquipmentUIContent> Screen() const;

    void OnDestroy() override;

    Ref<Image> qualityImg;
    Ref<Image> Icon;
    Ref<Button> button;
    /// Optional. Counts toward the HUD's equipment button while the piece is unseen.
    Ref<RedPoint> redPoint;
    /// Optional.
    Ref<SceneObject> lockFlag;
    EquipmentSaveData equipmentSaveData;
    Ref<RPG::EquipmentObj> equipmentObj;
    bool IsEquiped = false;

private:
    void MarkSeen();
};
