/*
 * Converts affix strengths between fractions and the whole thousandths that are saved, and
 * registers the saved fields for reflection.
 */
#include "game/rpg/equipment_save_data.h"

#include "engine/content/reflect.h"

namespace RPG {

float EquipmentSaveData::GetAffixValue(int slot) const {
    return static_cast<float>(affixValues[slot]) * 0.001f;
}

void EquipmentSaveData::SetAffixValue(int slot, float value) {
    // Finer digits are lost: 0.1234 is stored as 123 and read back as 0.123.
    affixValues[slot] = RoundToInt(value * 1000);
}

} // namespace RPG

REFLECT(RPG::EquipmentSaveData) {
    FIELDS(index, objSaveKey, baseValue, affixIndexs, affixValues, isLook, isLock);
}

REFLECT(RPG::EquipSaveData::EquipData) {
    FIELDS(type, equipmentSaveIndex);
}

REFLECT(RPG::EquipSaveData) {
    FIELDS(equipDatas);
}
