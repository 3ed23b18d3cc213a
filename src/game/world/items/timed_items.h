#pragma once

#include "game/rpg/affix.h"
#include "game/rpg/buff.h"
#include "game/world/items/item_base_obj.h"

/// Gives the hero affixes for a while. Each grant does so once, whatever its count, and grants add up.
class ItemObj_Affix final : public ItemObj_Reality {
public:
    void AddCount(int count) override;
    int GetSaveCount() override { return 0; }

    List<AffixObj::AffixValueData> addAffixs;
    /// In seconds of game time.
    float duration = 0;
};

/// Starts buffs on the hero's behalf. Each grant does so once, whatever its count.
class ItemObj_Buff final : public ItemObj_Reality {
public:
    void AddCount(int count) override;
    int GetSaveCount() override { return 0; }

    List<BuffEffectDataObj::BuffData> buffDatas;
    /// In seconds of the wall clock.
    int duration = 0;
};
