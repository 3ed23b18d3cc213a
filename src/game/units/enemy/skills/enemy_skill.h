#pragma once

#include "engine/tween/ease.h"
#include "game/units/anim_event_type.h"
#include "game/units/enemy/fight_action.h"

class Enemy;
class EnemyEData;

/// One of an enemy's attacks. The brain releases it and waits for its finish action, which ForceStop runs:
/// when the skill's animation ends, when the skill fails, or when the fight is over.
class EnemySkill : public Component {
public:
    /// How long the pooled effects of skills are shown.
    static constexpr int EffectMs = 2000;

    /// Whether it can be released now. Always names a `validTarget`: `target`, unless it prefers another.
    virtual bool CanRelease(Ref<EnemyAction> controller, Ref<FightRole> target,
                            Ref<FightRole>& validTarget) = 0;
    virtual void StartRelease(Ref<EnemyAction> controller, Ref<FightRole> target, Action finishAct);
    /// On an idle skill this runs the last finish action again.
    virtual void ForceStop();
    /// The moment of the animation at which the attack lands.
    virtual void AttackPointEvent() = 0;

    /// Slides the enemy backward at a speed that falls to zero.
    void BackMoveIE(float speed, float time, Ease ease);

    /// Runs the start step now, unless it has run.
    void EnsureStarted();
    void OnStart() final { EnsureStarted(); }

    /// A target rule that the brain applies whenever it picks this skill.
    EnemyAction_FightWithSkills::SelectTargetType OverrideSelectTargetType =
        EnemyAction_FightWithSkills::SelectTargetType::none;
    std::string StartReleaseSound;
    std::string ForceStopSound;
    std::string Enter_Exit_LoopSound;
    /// A designer's note.
    std::string helpDesc;
    int weight = 10;
    /// Picks the animation, whose events carry it. No two skills of an enemy should share one.
    int attackAnimIndex = 0;
    /// Scales the enemy's damage until another skill is released.
    float atkRatio = 1;
    Ref<Enemy> enemy;
    Ref<FightRole> attackTarget;
    /// The timeline of a release.
    List<Shared<EnemyEData>> eventDatas;
    Action FinishAct;

protected:
    virtual void Start();

    void PlayAttackAnimation() const;
    void ClearAttackIndex() const;
    /// A pooled effect at the enemy's feet, if the template is set.
    void ShowEffect(Ref<SceneObject> prefab, Vec3 direction) const;

private:
    void OnAnimationComplete(AnimEventType eventType, int arg);
    void OnAnimationTimeAction(AnimEventType eventType, int arg);

    bool started = false;
};
