#pragma once

#include "game/core/all_enums.h"
#include "game/rpg/condition.h"

class ConditionUI_BuildLevel;

/// Holds once a kind of building has reached a level.
class BuildingLevel final : public JudgeCondition {
public:
    Ref<SceneObject> ConditionUI() override;
    std::string ConditionDesc() const override { return Describe(id, level); }
    bool IsFinish(Ref<FightRole> releaser) const override;

    /// Tells the player which level of which building is needed.
    static std::string Describe(AllEnums::BuildID buildID, int neededLevel);

    AllEnums::BuildID id{};
    int level = 0;
    /// Optional.
    Ref<ConditionUI_BuildLevel> UIItemPrerfab;
};
