#pragma once

#include "game/core/prefab_list.h"
#include "game/rpg/enums.h"
#include "game/rpg/equipment_save_data.h"
#include "game/units/hero/hero.h"

/// Mirrors what each slot has applied to the hero, so that taking a piece off removes exactly that.
class Hero::HeroEquipData {
public:
    struct EquipData {
        RPG::EquipmentSaveData equipmentSaveData;
        /// Empty for an empty slot.
        Ref<RPG::EquipmentObj> obj;
    };

    void Init(Ref<Hero> owner);
    void ApplyAllEquipAttribute();
    void ClearAllEquipAttribute();
    /// Puts on what the entry names, in place of what its slot held.
    void UpdateEquipAttribute(const RPG::EquipSaveData::EquipData& equipData);
    void ClearEquipAttribute(const RPG::EquipSaveData::EquipData& equipData);
    /// The definition of the piece in that slot, if any.
    Ref<RPG::EquipmentObj> Worn(RPG::EquipmentType type) const;

    Dictionary<RPG::EquipmentType, EquipData> Values;
    Ref<Hero> hero;
};
