#pragma once

// The skills that mark a circle on the ground and then hurt everybody in it. Both finish without ForceStop,
// so their timelines stay armed until the fight ends.

#include "game/units/enemy/skills/attack_skills.h"
#include "game/units/enemy/skills/timeline_events.h"

/// The mark on the ground where a blast is about to land. Its template is 1 m across and has a tween
/// animation.
class WarningCircle {
public:
    /// Replaces the circle that there may be.
    void Show(Ref<SceneObject> prefab, Vec3 position, double radius, float duration);
    void Hide() const { object->SetActive(false); }
    void Remove();
    /// Plays the sound at the circle, and runs the damage round it.
    void Detonate(Ref<Enemy> enemy, CircleDamage& damage, std::string_view sound) const;

    bool Exists() const { return static_cast<bool>(object); }
    Vec3 Position() const { return object->Position(); }

private:
    Ref<SceneObject> object;
};

/// A leap high into the air, and a slam on the place where the target stood at the release.
class EnemySkill_JumpAndDrop final : public EnemySkill {
public:
    bool CanRelease(Ref<EnemyAction> controller, Ref<FightRole> target, Ref<FightRole>& validTarget) override;
    void StartRelease(Ref<EnemyAction> controller, Ref<FightRole> target, Action finishAct) override;
    /// Does not end the jump. It only takes the circle away, without which the landing is harmless.
    void ForceStop() override;
    void AttackPointEvent() override {}
    void OnDestroy() override { circle.Remove(); }

    float jumpTime = 2;
    float AirHeight = 20;
    /// Shows the circle from the release on, and not only from the top of the jump.
    bool warningOnPreRelease = false;
    Ref<SceneObject> PreReleaseVFX;
    float PreReleaseTime = 0.8f;
    /// How long it hangs at the top.
    float warningTime = 0;
    float dropTime = 0;
    Ref<SceneObject> warningRangeGo;
    WarningCircle circle;
    Ref<SceneObject> explosionPrefab;
    CircleDamage circleDamage;
    /// Must destroy itself.
    Ref<SceneObject> landingPrefab;
    std::string ExplodeAudio;

private:
    Task Jump(Vec3 spot, Action finishAct);
    void TakeOff(Vec3 way);
    void Land(Vec3 spot, const Action& finishAct);
    void EnableController(bool enabled) const;
};

/// The boss's weapon: it runs into range, takes aim, and shells the place where the target stands by then.
class EnemySkill_TRexWeaponSkill final : public EnemySkill_RunToAttack {
public:
    void StartRelease_Real(Ref<EnemyAction> controller, Ref<FightRole> target, Action finishAct) override;
    void ForceStop() override;
    void OnDestroy() override { circle.Remove(); }

    /// Off from the warning until the blast.
    Ref<SceneObject> aimlight;
    float aimTime = 1;
    float warningTime = 0;
    Ref<SceneObject> warningRangeGo;
    Ref<SceneObject> bullutSpawnPoint;
    /// May be absent.
    Ref<SceneObject> bulletPrefab;
    float flyTime = 1;
    Ref<SceneObject> explosionPrefab;
    CircleDamage circleDamage;
    WarningCircle circle;
    Ref<EnemyAction_FightWithSkills> fightAction;
    std::string ExplodeAudio;

protected:
    void Start() override;

private:
    Task AimAndFire(Ref<FightRole> target, Action finishAct);
    Routine FlyBullet() const;
    void Explode(const Action& finishAct);
    bool IsStillAttacking() const { return fightAction && fightAction->attacking; }
};
