/*
 * Looks up the definition of a kind of building and reads its name and upgrade steps.
 */
#include "game/world/buildings/building_obj.h"

#include "engine/content/reflect.h"
#include "engine/render/sprite.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"

Ref<BuildingObj> BuildingObj::Of(AllEnums::BuildID buildID) {
    return Registry().GetBuildingObj(buildID);
}

std::string BuildingObj::DisplayName() const {
    return LanguageConfig::Get(nameID);
}

std::optional<LevelUpData> BuildingObj::StepFrom(int level) const {
    // Levels count from 1 and the list from 0. With four entries, levels 1 to 4 give entries 0 to
    // 3, and level 5 is the last.
    if (level < 1 || level > LevelUpDatas.Count()) return {};
    return LevelUpDatas[level - 1];
}

REFLECT(BuildingObj, DataAsset) {
    FIELDS(saveKey, Icon, LevelUpDatas);
    TEXT_ID_FIELDS(nameID, descID);
}
