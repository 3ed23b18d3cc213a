#pragma once

#include "game/prelude.h"

class BossHealthUI;
class Enemy;
class FightRole;

namespace engine {
class MeshRenderer;
}

/// A point of an enemy that can be aimed at.
class EnemyBeAttackPos final : public Component {
public:
    void OnCreate() override;
    void OnAfterAnimation() override;

    /// The bone that it follows, if any.
    Ref<SceneObject> FollowT;
    Ref<Enemy> enemy;
};

/// The marker that picks the nearest enemy and sits on it. Its target is what the whole squad fights.
class AimTarget final : public Component {
public:
    /// Empty until start-up has created the marker.
    static Ref<AimTarget> It();

    Ref<EnemyBeAttackPos> target() const { return currentTarget; }
    /// A new target also becomes available. Replacing a gone target by none counts as a change.
    void SetTarget(Ref<EnemyBeAttackPos> value);
    /// The target's enemy; empty without a target.
    Ref<Enemy> TargetEnemy() const;
    /// Moves to that available point and makes it the target.
    void SetPos(int index);

    /// Whether the unit is near enough for the hero to attack it.
    bool TargetIsInRange(Ref<FightRole> targetRole) const;
    /// One of the available points in range, or none.
    Ref<EnemyBeAttackPos> GetRandomTarget(Ref<FightRole> solider) const;
    /// Sends the enemies of the available points home. The list stays as it is.
    void ForceUnAvaliable();
    /// Makes the points of every enemy in the loaded scenes available, and aims at the first.
    void GetAvaliableTarget();
    /// Shows the boss bar for a boss, and hides it for any other enemy or none.
    void UpdateHealth(Ref<Enemy> enemy);

    /// Where the marker floats while there is no target.
    static Vec3 RestingPlace(const SceneObject& hero);

    void OnCreate() override;
    void OnStart() override;
    void OnAfterAnimation() override;
    void OnDestroy() override;

    /// May hold points that are gone.
    List<Ref<EnemyBeAttackPos>> AvaliableTarget;
    Ref<MeshRenderer> meshRenderer;
    Event<Ref<EnemyBeAttackPos>> OnTargetChange;
    Ref<BossHealthUI> healthUI;
    /// How near an enemy must come to be found, and how far it must go to be lost.
    float enterFightingDistance = 13;
    float exitFightingDistance = 18;

private:
    void CollectTargets(Vec3 heroPosition);
    void ChooseNearest(Vec3 heroPosition);
    void AddPointsOf(const Enemy& enemy);

    Ref<EnemyBeAttackPos> currentTarget;
};

/// Keeps a marker turned to the camera.
class TargetFlag final : public Component {
public:
    void OnStart() override;
    void OnAfterAnimation() override;

    Ref<SceneObject> FaceCameraT;
    Ref<SceneObject> CachedCameraT;
};
