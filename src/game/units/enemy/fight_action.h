#pragma once

#include "game/units/enemy/enemy_action.h"

class Damagable;
class EnemySkill;
class EnemySkill_Attack;
class FightRole;

/// An enemy's brain in a fight: it picks a victim and a skill, and closes in between two attacks.
class EnemyAction_FightWithSkills : public EnemyAction {
public:
    enum class SelectTargetType { nearest = 0, random = 1, hatedFirst = 2, hatedLast = 3, none = 999 };

    struct SkillData {
        int animAttackID = 0;
        float needEnargy = 0;
        float triggerWeight = 1;
        List<Ref<Damagable>> openDamagable;
        Ref<EnemySkill> script;
    };

    void Init() override;
    void EnterActionFunc() override;
    void ExitActionFunc() override;
    void UpdateActionFunc() override;
    void OnDestroy() override;

    /// Releases the first skill that can be, starting from one drawn by weight.
    void WantToAttack(Ref<FightRole> target);
    /// Lets the current skill's own rule replace the target.
    void OverrideSelectTargetFunc();
    void AttackFinish();
    void Seek();

    List<Ref<EnemySkill>> skills;
    /// The chance, at each attempt, of choosing the target anew.
    float changeAttackRate = 1;
    SelectTargetType FirstSelectTargetType = SelectTargetType::nearest;
    /// Picks one of those that the first rule leaves.
    SelectTargetType SecondSelectTargetType = SelectTargetType::nearest;
    /// A skill is being released.
    bool attacking = false;
    /// The seconds between two attempts.
    float gap = 1;
    float gapLocomotionSpeed = 4;
    float nextAttackTime = 0;
    List<float> weights;
    /// The marker over the target.
    Ref<SceneObject> targetFlagGo;
    /// The skill released last.
    Ref<EnemySkill> currentSkill;
    Ref<FightRole> attackTarget;

private:
    using Roles = List<Ref<FightRole>>;

    void CloseIn();
    void AttemptAttack();
    void ChooseTarget();
    Roles Candidates() const;
    Roles Filter(const Roles& roles, SelectTargetType rule) const;
    Ref<FightRole> PickOne(const Roles& roles) const;
    void PlaceFlag();

    Task seeking;
};

/// The brain of a boss that fights with a weapon until that is broken, and only then with its other skills.
class EnemyAction_TRexFightAI final : public EnemyAction_FightWithSkills {
public:
    void Init() override;
    void EnterActionFunc() override;
    void ExitActionFunc() override;
    void OnAfterAnimation() override;

    void BreakWeaponFunc();

    /// The gap once the weapon is broken.
    float notWeaponGap = 2;
    Ref<Damagable> weaponDamagable;
    /// The share of the boss's maximum health that the weapon can take.
    float attackDamageChance_ToBreakWeapon = 0.2f;
    Ref<EnemySkill_Attack> weaponAttack;
    Ref<SceneObject> weaponGameobject;
    /// Turns toward the target.
    Ref<SceneObject> head;
    /// Shown until the first fight.
    Ref<SceneObject> patrolLight;
    /// A beam from the head to the target, 2 m long at scale 1.
    Ref<SceneObject> aimLight;
    int currentAttackDamage = 0;
    bool weaponIsBreak = false;
    Quat initHeadRotate;

private:
    void OnWeaponHit(int damage);
};
