#pragma once

#include "game/prelude.h"
#include "game/rpg/enums.h"

namespace RPG {

/// One piece of equipment that the player owns, as it is saved.
struct EquipmentSaveData {
    float GetAffixValue(int slot) const;
    void SetAffixValue(int slot, float value);

    /// Identifies the piece, from 1.
    int index = 0;
    /// The save key of its EquipmentObj.
    std::string objSaveKey;
    int baseValue = 0;
    /// For each affix slot, a position in the definition's pool.
    List<int> affixIndexs;
    /// For each affix slot, the strength in thousandths.
    List<int> affixValues;
    /// The player has seen its details.
    bool isLook = false;
    /// It cannot be broken down.
    bool isLock = false;
};

/// What the hero wears.
struct EquipSaveData {
    struct EquipData {
        EquipmentType type{};
        /// The index of the piece; 0 or less for none.
        int equipmentSaveIndex = 0;
    };

    List<EquipData> equipDatas;
};

} // namespace RPG

using RPG::EquipmentSaveData;
using RPG::EquipSaveData;
