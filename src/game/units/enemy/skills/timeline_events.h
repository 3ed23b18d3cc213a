#pragma once

// What the entries of a timeline can do. Their waits run on the UI root, and so outlast the enemy. An event
// that runs again leaves its earlier wait running, and Stop ends only the newest.

#include "game/units/damage_data.h"
#include "game/units/enemy/skills/timeline.h"

class Damagable;

namespace engine {
class ParticleSystem;
}

/// Knocks back the unit that the enemy hit last, away from the enemy and bent toward its facing.
class HitBackData final : public EnemyEventBase {
public:
    void Excute(Ref<Enemy> role) override;

    double horinzontalSpeed = 8;
    double ySpeed = 0;
};

/// Hits the target of the current skill, wherever it stands.
class FixedHitData final : public EnemyEventBase {
public:
    void Excute(Ref<Enemy> role) override;
};

/// Lets hit boxes hurt until the entry is stopped.
class OpenDamageAttack final : public EnemyEventBase {
public:
    void Excute(Ref<Enemy> role) override;
    void Stop() override { SetOpen(false); }

    List<Ref<Damagable>> openDamagables;

private:
    void SetOpen(bool open) const;
};

/// Hurts the squad and the map's hurtable things in a sphere, once for each collider.
class CircleDamage final : public EnemyEventBase {
public:
    void Excute(Ref<Enemy> role) override;

    /// The enemy, unless set.
    Ref<SceneObject> center;
    double radius = 3;
    DamageType damageType = DamageType::normal;
};

/// Lobs a shot at the place where the current skill's target stands now.
class ParabolaMoveToTarget final : public EnemyEventBase {
public:
    void Excute(Ref<Enemy> role) override;

    float delayTime = 0;
    Ref<SceneObject> spawnPoint;
    Ref<SceneObject> bulletPrefab;
    float flyTime = 1;
    // Each of these may be absent.
    Ref<SceneObject> rangeTipPrefab;
    Ref<SceneObject> landingEffectPrefab;
    Ref<Damagable> landingHitBoxPrefab;

private:
    Routine Shoot(Vec3 from, Vec3 to);
    Routine Fly(Ref<SceneObject> bullet, Vec3 way) const;
    void Land(Vec3 position) const;
};

/// Shows an object of the enemy for a while.
class OpenGameobject final : public EnemyEventBase {
public:
    void Excute(Ref<Enemy> role) override;
    void Stop() override;

    double continueTime = 0;
    Ref<SceneObject> go;

private:
    Routine ShowForAWhile();
    void Show(bool shown) const;

    Task routine;
};

/// Makes a copy of a template that lives for a while, whatever becomes of the skill.
class InstantiateGameobject final : public EnemyEventBase {
public:
    void Excute(Ref<Enemy> role) override;

    double continueTime = 0;
    /// Without it nothing is made.
    Ref<SceneObject> pointT;
    Ref<SceneObject> prefab;
    /// Whether the copy hangs on `pointT`.
    bool child = false;
};

/// Plays particle systems for a while.
class ToggleParticleSystem final : public EnemyEventBase {
public:
    void Excute(Ref<Enemy> role) override;
    void Stop() override;

    double continueTime = 0;
    List<Ref<ParticleSystem>> pss;

private:
    Routine PlayForAWhile();
    void StopParticles() const;

    Task routine;
};

/// Pushes the enemy along its own axes at speeds that fall to zero. A vertical speed turns its gravity off
/// until Stop.
class SpeedDecayMove final : public EnemyEventBase {
public:
    void Excute(Ref<Enemy> role) override;
    void Stop() override;

    float xSpeed = 0;
    float ySpeed = 0;
    float zSpeed = 0;
    float time = 0;
};

/// Puts the enemy out of the spearmen's reach for a while.
class FlyState final : public EnemyEventBase {
public:
    void Excute(Ref<Enemy> role) override;
    void Stop() override;

    float continueTime = 0;

private:
    Routine LandLater();
    void Land() const;

    Task routine;
};

/// Starts one of the enemy's attack animations.
class PlayAttackAnim final : public EnemyEventBase {
public:
    void Excute(Ref<Enemy> role) override;

    int attackAnimIndex = 0;
};

/// Fires the enemy's custom triggers of one name.
class TriggerCustomTrigger final : public EnemyEventBase {
public:
    void Excute(Ref<Enemy> role) override;

    std::string customTriggerName;
};
