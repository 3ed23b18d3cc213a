/*
 * Gives enemy actions their link to the Enemy on the same object, and implements those that wait
 * for a condition and then change its state. The circle check runs on each action update and calls
 * ConditionFinish, which sets nextState on the enemy. Init must have run by then, as it fills in
 * the enemy reference.
 */
#include "game/units/enemy/enemy_action.h"

#include <algorithm>

#include "engine/content/reflect.h"
#include "game/core/world_space.h"
#include "game/units/enemy/enemy.h"
#include "game/units/hero/hero.h"
#include "game/units/soldier/soldier.h"
#include "game/world/squad/team.h"

void EnemyAction::Init() {
    RoleAction::Init();
    enemy = GetComponent<Enemy>();
}

bool EnemyAction::IsWithinReach(Vec3 a, Vec3 b, float radius) {
    constexpr float MaxHeightDifference = 3;
    return Utility::IsNear(a, b, radius, MaxHeightDifference);
}

void EnemyAction_ConditionChangeStateBase::ConditionFinish() {
    enemy->SetFighterState(nextState);
}

void EnemyAction_CircleRangeCheck::UpdateActionFunc() {
    const Ref<Hero> hero = Hero::Instance();
    if (!hero) return;
    // The circle moves and turns with the enemy; a negative offset puts it behind.
    const Vec3 center = Position() + Forward() * centerOffset_withForward;
    const auto isInside = [&](const auto& unit) {
        // Empty entries in the team's list are passed over.
        return unit && IsWithinReach(unit->Position(), center, radius);
    };
    // The hero is tested first, and one unit inside is enough, so the state is set at most once
    // per update.
    if (isInside(hero) || std::ranges::any_of(hero->team->roles, isInside)) ConditionFinish();
}

REFLECT(EnemyAction, RoleAction) {}

REFLECT(EnemyAction_ConditionChangeStateBase, EnemyAction) {
    FIELDS(nextState);
}

REFLECT(EnemyAction_CircleRangeCheck, EnemyAction_ConditionChangeStateBase) {
    FIELDS(centerOffset_withForward, radius);
}
