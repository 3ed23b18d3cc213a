#pragma once

#include "game/units/action_fsm.h"

class Enemy;

/// What an enemy does in one of its states.
class EnemyAction : public RoleAction {
public:
    void Init() override;

    Ref<Enemy> enemy;

protected:
    /// Whether the points are within `radius` on the ground, and at about the same height.
    static bool IsWithinReach(Vec3 a, Vec3 b, float radius);
};

/// An action that only waits for a reason to change the state.
class EnemyAction_ConditionChangeStateBase : public EnemyAction {
public:
    virtual void ConditionFinish();

    FighterState nextState = FighterState::idle;
};

/// Changes the state when the hero or a soldier stands in a circle.
class EnemyAction_CircleRangeCheck final : public EnemyAction_ConditionChangeStateBase {
public:
    void EnterActionFunc() override {}
    void ExitActionFunc() override {}
    void UpdateActionFunc() override;

    /// How far ahead of the enemy the circle's centre lies.
    float centerOffset_withForward = 0;
    float radius = 1;
};
