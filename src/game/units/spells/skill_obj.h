#pragma once

#include "game/world/items/item_base_obj.h"

/// A spell as an item, whose count is its charges in the open world.
class SkillObj final : public ItemObj_Reality {
public:
    void AddCount(int count) override;
    int GetSaveCount() override;

    int descID = 0;
};
