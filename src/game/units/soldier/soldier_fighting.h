#pragma once

#include "game/rpg/condition.h"
#include "game/units/soldier/soldier_actions.h"

class Bow;
class EnemyBeAttackPos;
class ProjectileBase;
enum class AttackEleType;

namespace engine {
class AimSolver;
}

/// What both ways of fighting share: a phase, and an attack that its animation times.
class SoldierFighting : public SoldierAction {
public:
    /// The attack's animation has ended.
    virtual void AnimationComplete(int id) = 0;
    /// The attack's animation has reached the moment of the blow.
    virtual void AnmationTimeAction(int id) = 0;

    void Init() override;
    void EnterActionFunc() override;

    SildierFightingState state = SildierFightingState::moveToAttack;

protected:
    /// One frame's turn, at the same rate in slow motion. Nobody turns while time stands still.
    void TurnToward(Vec3 point) const;
};

/// Runs to the flank of the aim marker's target and stabs it.
class SoldierAct_SpearFighting final : public SoldierFighting {
public:
    /// Heads for a new point beside the target, or back to the formation when there is none to reach.
    void FindAttackPoint();
    /// Draws `attackPoint_offsetEnemy`. Needs a target.
    void getAttackPos();
    bool CheckCanAttack() const;
    Task StartAttack();
    /// While the spearman waits, sends it somewhere toward the target, once a second at most.
    void EdgeWander();

    void AnimationComplete(int id) override;
    void AnmationTimeAction(int id) override;
    void ExitActionFunc() override;
    void UpdateActionFunc() override;

    /// The spear's reach.
    float AttackDis = 5;
    /// Turns with the target, and ignores its scale.
    Vec3 attackPoint_offsetEnemy;
    /// The game time of the next wander.
    float wanderTimer = 0;

private:
    void CloseIn();
    void HeadForAttackPoint() const;
};

/// Stays where it is and shoots at any enemy in the aim marker's range.
class SoldierAct_ArcherFighting final : public SoldierFighting {
public:
    void FindAttackPoint();
    void StartAttack();

    void AnimationComplete(int id) override;
    void AnmationTimeAction(int id) override;
    void Init() override;
    void EnterActionFunc() override;
    void ExitActionFunc() override;
    void UpdateActionFunc() override;

    /// The arrow in the hand while the bow is drawn.
    Ref<SceneObject> ArrowForAttackAnimation;
    /// The template of the arrow that flies. Its element is the archer's, and an affix may swap it.
    Ref<ProjectileBase> Projectile;
    Ref<SceneObject> ProjectilePoint;
    Ref<Bow> Armed_bow;
    Ref<Bow> Disarmed_bow;
    /// The hand that draws the string.
    Ref<SceneObject> HandT;
    /// Farther than this from the squad, the archer's walk target goes back to the formation.
    float maxActiveDis = 3;
    /// Seconds between the end of one shot and the start of the next.
    float AttackGap = 0.5f;
    float attackGapTimer = 0;
    Ref<AimSolver> aimIK;
    Ref<EnemyBeAttackPos> attackTarget;

private:
    void AwaitNextShot();
    void BlendAim(float weight, float duration);
    Task Shoot();
};

/// Holds for an archer whose arrows are of one element.
class SoldierEleLimit final : public ConditionBase {
public:
    bool IsFinish(Ref<FightRole> releaser) const override;

    AttackEleType eleType{};
};
