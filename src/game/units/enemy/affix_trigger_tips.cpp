/*
 * Subscribes to the condition center if the affix is a conditional one, and has the aim marker's
 * health bar show the affix text when a condition finishes for this role.
 */
#include "game/units/enemy/affix_trigger_tips.h"

#include "game/rpg/condition_center.h"
#include "game/screens/head/enemy_bars.h"
#include "game/units/hero/aim_target.h"

Enemy::AffixTriggerTipsProxy::AffixTriggerTipsProxy(Ref<FightRole> role, const AffixObj::AffixValueData& data)
    : cao(data.obj.As<ConditionAffixObj>()), fightRole(role), affix(data) {
    if (!cao) return;
    // The listener holds nothing of the proxy, which may therefore go without Clear.
    listener = ConditionCenter::It().OnConditionFinishedAct.Add(role, [role](Ref<FightRole> releaser, auto) {
        const Ref<AimTarget> marker = AimTarget::It();
        if (releaser == role && marker && marker->healthUI) marker->healthUI->ShowAffixDesc();
    });
}

void Enemy::AffixTriggerTipsProxy::Clear() {
    // Mirrors the constructor's test: without a condition no listener was ever added.
    if (cao) ConditionCenter::It().OnConditionFinishedAct.Remove(listener);
}
