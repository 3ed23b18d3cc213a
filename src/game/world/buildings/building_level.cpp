/*
 * Judges a required building level against the saved one, and describes the need as text or as a
 * UI row.
 */
#include "game/world/buildings/building_level.h"

#include "engine/content/reflect.h"
#include "game/core/language_config.h"
#include "game/save/player_data_helper.h"
#include "game/screens/buildings/upgrade_content.h"
#include "game/world/buildings/building_obj.h"

namespace {

constexpr int NeedsLevelText = 114;

} // namespace

Ref<SceneObject> BuildingLevel::ConditionUI() {
    // Callers must cope with an empty result.
    if (!UIItemPrerfab) return {};
    const Ref<ConditionUI_BuildLevel> row = UIBase::CreateInstance(UIItemPrerfab);
    row->Init(this);
    return row->Node();
}

bool BuildingLevel::IsFinish(Ref<FightRole> releaser) const {
    // A higher level also counts, and the releaser plays no part.
    return PlayerDataHelper::GetBuildingLevel(id) >= level;
}

std::string BuildingLevel::Describe(AllEnums::BuildID buildID, int neededLevel) {
    // The kind needs a definition in the registry, so FixableInMap checks for one before it calls.
    return LanguageConfig::Format(NeedsLevelText, BuildingObj::Of(buildID)->DisplayName(), neededLevel);
}

REFLECT(BuildingLevel, JudgeCondition) {
    FIELDS(id, level, UIItemPrerfab);
}
