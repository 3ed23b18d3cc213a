#pragma once

#include "game/save/player_datas.h"

class JudgeCondition;

/// One level of a fighter or a building: what the step from it costs, gives and requires.
struct LevelUpData {
    List<PlayerDatas::ItemCountData> expends;
    List<PlayerDatas::ItemCountData> awards;
    /// Asked with no unit.
    List<Ref<JudgeCondition>> conditions;
};
