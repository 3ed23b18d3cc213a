/*
 * Holds what enemy attacks share: it ties a skill to the animation events of its enemy and frames
 * a release with sounds and a timeline. StartRelease stores the finish action and arms the
 * timeline; ForceStop runs that action and then disarms it. In between, the animation events call
 * AttackPointEvent at the hit and ForceStop at the end. Start has to come first, because it finds
 * the enemy that a release uses.
 */
#include "game/units/enemy/skills/enemy_skill.h"

#include "engine/animation/animator.h"
#include "engine/audio/sound.h"
#include "engine/content/reflect.h"
#include "engine/physics/character_controller.h"
#include "engine/tween/tween.h"
#include "game/core/world_space.h"
#include "game/units/enemy/enemy.h"
#include "game/units/enemy/skills/timeline.h"

void EnemySkill::EnsureStarted() {
    // The flag is set before Start runs, so a repeated or nested call cannot subscribe to the
    // events twice.
    if (!std::exchange(started, true)) Start();
}

void EnemySkill::Start() {
    enemy = GetComponent<Enemy>();
    enemy->AnimationCompleteAct.Add(this, &EnemySkill::OnAnimationComplete);
    enemy->AnimationTimeActionAct.Add(this, &EnemySkill::OnAnimationTimeAction);
}

void EnemySkill::OnAnimationComplete(AnimEventType eventType, int arg) {
    // Every skill of the enemy hears these events, so the index decides whose they are: a skill
    // with index 3 ignores the end of animation 2.
    if (eventType == AnimEventType::attack && arg == attackAnimIndex) ForceStop();
}

void EnemySkill::OnAnimationTimeAction(AnimEventType eventType, int arg) {
    if (eventType == AnimEventType::attack && arg == attackAnimIndex) AttackPointEvent();
}

void EnemySkill::StartRelease(Ref<EnemyAction>, Ref<FightRole> target, Action finishAct) {
    Sound::PlayAt(StartReleaseSound, Position());
    Sound::PlayFollowing(Enter_Exit_LoopSound, Node());
    attackTarget = target;
    FinishAct = std::move(finishAct);
    // This only selects the animation. PlayAttackAnimation sets it off separately, which leaves
    // room for a wind-up.
    enemy->animator->SetInteger("attackIndex", attackAnimIndex);
    RegisterEntries(eventDatas, enemy);
}

void EnemySkill::ForceStop() {
    Sound::PlayAt(ForceStopSound, Position());
    Sound::StopOn(Enter_Exit_LoopSound, Node());
    FinishAct();
    StopEntries(eventDatas);
}

void EnemySkill::BackMoveIE(float speed, float time, Ease ease) {
    const auto slide = [this](float now) {
        if (enemy->CC) enemy->CC->Move(-Forward() * now * Time::Delta());
    };
    // With a linear ease, a start of 6 m/s over 0.5 s slides the enemy back about 1.5 m.
    Tweens::Value(this, speed, 0.f, time, slide).Eased(ease).Tagged(this);
}

void EnemySkill::PlayAttackAnimation() const {
    enemy->animator->SetTrigger("attack");
}

void EnemySkill::ClearAttackIndex() const {
    if (enemy) enemy->animator->SetInteger("attackIndex", 0);
}

void EnemySkill::ShowEffect(Ref<SceneObject> prefab, Vec3 direction) const {
    if (prefab) Utility::PoolSpawn_AutoRecycle(prefab, Position(), direction, EffectMs);
}

REFLECT(EnemySkill, Component) {
    MARKED_FIELDS(SoundNameMark, StartReleaseSound, ForceStopSound, Enter_Exit_LoopSound);
    FIELDS(OverrideSelectTargetType, helpDesc, weight, attackAnimIndex, atkRatio, eventDatas);
}
