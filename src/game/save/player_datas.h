#pragma once

#include "game/core/singleton.h"
#include "game/save/auto_save.h"

/// Everything that is remembered about the player. The first use loads it.
class PlayerDatas final : public SingleTon<PlayerDatas> {
public:
    /// By the save key of the building's definition.
    Shared<AutoSaveDic<int>> BuildsLevel;

protected:
    void Init() override;
};
