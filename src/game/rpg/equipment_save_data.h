#pragma once

#include "game/prelude.h"

namespace RPG {

enum class EquipmentType { None = 0, Weapon = 1, Totem = 2, Cloth = 3, Necklet = 4, Ring = 5 };

/// One piece of equipment that the player owns.
struct EquipmentSaveData {
    float GetAffixValue(int slot) const;
    void SetAffixValue(int slot, float value);

    /// Identifies the piece.
    int index = 0;
    std::string objSaveKey;
    int baseValue = 0;
    /// For each affix slot, its entry in the definition's pool.
    List<int> affixIndexs;
    /// In thousandths.
    List<int> affixValues;
    bool isLook = false;
    /// A locked piece cannot be broken down.
    bool isLock = false;
};

/// What the hero wears.
struct EquipSaveData {
    struct EquipData {
        EquipmentType type{};
        /// The `index` of the piece; 0 or less for an empty slot.
        int equipmentSaveIndex = 0;
    };

    List<Shared<EquipData>> equipDatas;
};

} // namespace RPG
