#pragma once

#include "game/units/enemy/skills/enemy_skill.h"

class Damagable;

namespace engine {
class Grounder;
class SphereCollider;
} // namespace engine

/// An attack on whoever stands in certain sectors round the enemy, with or without a warning. Its timeline
/// deals the damage.
class EnemySkill_Attack : public EnemySkill {
public:
    /// The four quarters round the enemy. A point on the border of two is in neither.
    struct CheckCanAttack {
        /// Whether `point` is in an enabled quarter and not too close. `maxRadius` is not tested.
        bool Covers(const SceneObject& enemy, Vec3 point) const;

        bool forwardHas = false;
        bool leftHas = false;
        bool rightHas = false;
        bool backHas = false;
        float minRadius = 0;
        float maxRadius = 3;
    };

    struct WarningData {
        /// With 0 there is no warning.
        float warningTime = 0;
        /// How long the marker stays after the release.
        float delayDestroyTime = 0;
        Ref<SceneObject> warningGo;
        bool aimAttackTarget = false;
    };

    /// Prefers the target, and else takes the first of the squad that stands right.
    bool CanRelease(Ref<EnemyAction> controller, Ref<FightRole> target, Ref<FightRole>& validTarget) override;
    void StartRelease(Ref<EnemyAction> controller, Ref<FightRole> target, Action finishAct) override;
    void ForceStop() override;
    void AttackPointEvent() override {}

    /// Turns toward the target at the release.
    bool AimTarget = false;
    CheckCanAttack checkCanAttack;
    WarningData warning;

protected:
    static constexpr float TurnTime = 1;

private:
    Routine WarnAndRelease(Ref<EnemyAction> controller, Ref<FightRole> target, Action finishAct);
    void Release(Ref<EnemyAction> controller, Ref<FightRole> target, Action finishAct);
    void ShowWarning(bool shown) const;
};

/// An attack that repeats. Its animation must end on "attackIndex" 0.
class EnemySkill_LoopAttack final : public EnemySkill_Attack {
public:
    void StartRelease(Ref<EnemyAction> controller, Ref<FightRole> target, Action finishAct) override;
    void ForceStop() override;

    /// The seconds before the first repetition, and of each.
    float startAnimTime = 0;
    float loopAnimTime = 0;
    /// There is always at least one.
    int loopCount = 0;
    /// Armed at each repetition and never stopped, so they must be timed and end by themselves.
    List<Shared<EnemyEData>> loopAttackDatas;

private:
    Routine Loop(Ref<FightRole> target);
};

/// Runs at the target, bowling over whoever is in the way, and attacks on arrival.
class EnemySkill_RunToAttack : public EnemySkill_Attack {
public:
    bool CanRelease(Ref<EnemyAction> controller, Ref<FightRole> target, Ref<FightRole>& validTarget) override;
    void StartRelease(Ref<EnemyAction> controller, Ref<FightRole> target, Action finishAct) override;
    /// What follows the run.
    virtual void StartRelease_Real(Ref<EnemyAction> controller, Ref<FightRole> target, Action finishAct);
    void ForceStop() override;

    /// Scales the enemy's speed.
    float runSpeedP = 1.2f;
    float StopRunDistance = 3;
    float maxRunToTime = 5;
    /// Gives up on arrival unless somebody stands in the attack's sectors.
    bool attackBeforeAgainCheck = true;
    Ref<Grounder> grounder;
    /// The hit boxes that hurt during the run.
    List<Ref<Damagable>> Damagables;
    float RunHitbackHorizontalSpeed = 14;
    /// The timeline of the run. The start step adds the opening of the hit boxes and the knock-back.
    List<Shared<EnemyEData>> runningEvents;

protected:
    void Start() override;

private:
    Routine Charge(Ref<EnemyAction> controller, Ref<FightRole> target, Action finishAct);
};

/// A charge that picks its victim up, carries it for a moment and throws it.
class EnemySkill_Grab final : public EnemySkill_RunToAttack {
public:
    void StartRelease_Real(Ref<EnemyAction> controller, Ref<FightRole> target, Action finishAct) override;

    /// The bone that carries the victim. Its last movement is the direction of the throw.
    Ref<SceneObject> followT;
    float followTime = 1;
    float HitbackSpeed = 30;

private:
    Routine Hold(Ref<FightRole> victim);
    void Throw(Ref<FightRole> victim, Vec3 direction) const;
};

/// A roar that blows the squad away and hurts nobody.
class EnemySkill_Hou final : public EnemySkill {
public:
    bool CanRelease(Ref<EnemyAction> controller, Ref<FightRole> target, Ref<FightRole>& validTarget) override;
    void StartRelease(Ref<EnemyAction> controller, Ref<FightRole> target, Action finishAct) override;
    void AttackPointEvent() override;

    /// Its centre and radius, neither turned nor scaled, are the reach.
    Ref<SphereCollider> DefaultCollider;
};
