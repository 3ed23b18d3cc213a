#pragma once

#include <optional>

#include "game/core/all_enums.h"
#include "game/rpg/level_up_data.h"
#include "game/world/items/item_base_obj.h"

/// The definition of a kind of building.
class BuildingObj final : public DataAsset, public IHasSaveKey {
public:
    /// The registry's definition of a kind; empty when it has none.
    static Ref<BuildingObj> Of(AllEnums::BuildID buildID);

    std::string SaveKey() const override { return saveKey; }
    /// In the player's language.
    std::string DisplayName() const;
    /// The step from `level` to the next. A ruin has none, and neither has the last level.
    std::optional<LevelUpData> StepFrom(int level) const;

    /// The key of its saved level.
    std::string saveKey;
    Ref<Sprite> Icon;
    int nameID = 0;
    int descID = 0;
    /// The first entry leads from level 1 to 2, and its awards are what the panel lists as properties.
    List<LevelUpData> LevelUpDatas;
};
