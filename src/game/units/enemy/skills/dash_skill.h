#pragma once

#include "game/units/enemy/skills/enemy_skill.h"

/// A run or a flight to a point at the target or somewhere nearby.
class EnemySkill_Dash final : public EnemySkill {
public:
    enum class DashMoveType { straight = 0, random = 1 };

    bool CanRelease(Ref<EnemyAction> controller, Ref<FightRole> target, Ref<FightRole>& validTarget) override;
    void StartRelease(Ref<EnemyAction> controller, Ref<FightRole> target, Action finishAct) override;
    void ForceStop() override;
    void AttackPointEvent() override {}

    void OnFrame() override;
    void OnRootMotion() override;
    void OnDestroy() override;

    // The wind-up. With no time there is none.
    Ref<SceneObject> PreReleaseVFX;
    float PreReleaseTime = 0;
    Ref<SceneObject> warningDirectionGo;

    bool running = false;
    /// How long a dash lasts that the animation drives.
    float time = 1;
    bool AnimatorControlMove = true;
    /// Scales the animation's movement.
    float AnimatorControlMoveRadio = 1;
    Vec3 TargetPos;
    /// No dash at a target nearer than this.
    float MinDistanceFilter = 0;
    /// Scales the enemy's speed in a flying dash.
    float dashSpeedP = 1.5f;
    float RandomTargetPosRadius = 5;
    bool FlyDash = false;
    float FlyHeight = 3;
    /// How far beyond the target a straight dash goes.
    float TargetPosOffset = 0;
    float StopDistance = 0;
    DashMoveType dashMoveType = DashMoveType::straight;
    float timer = 0;

private:
    Task WindUpAndDash(Ref<FightRole> target);
    void SetOff(Vec3 targetPosition);
    Vec3 PickEnd(Vec3 targetPosition) const;
};
