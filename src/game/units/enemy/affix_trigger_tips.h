#pragma once

#include "game/rpg/affix.h"
#include "game/units/enemy/enemy.h"

/// Has the boss bar explain an enemy's affix whenever a condition comes true for that enemy.
class Enemy::AffixTriggerTipsProxy {
public:
    AffixTriggerTipsProxy(Ref<FightRole> role, const AffixObj::AffixValueData& data);
    AffixTriggerTipsProxy(const AffixTriggerTipsProxy&) = delete;
    AffixTriggerTipsProxy& operator=(const AffixTriggerTipsProxy&) = delete;

    /// Stops listening.
    void Clear();

    /// Empty when the affix has no condition to wait for.
    Ref<ConditionAffixObj> cao;
    Ref<FightRole> fightRole;
    AffixObj::AffixValueData affix;

private:
    Token listener;
};
