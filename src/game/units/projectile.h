#pragma once

#include <array>

#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "game/prelude.h"

class Damagable;
class FightRole;

namespace engine {
class TrailRenderer;
}

enum class AttackEleType { None = 0, Fire = 1, Ice = 2, Thunder = 3 };

/// A pooled shot of the player's side. It flies by a tween and sweeps each frame's stretch for hit boxes.
class ProjectileBase final : public Component {
public:
    enum class FlyStyle { flyforward = 0, flytotarget = 1 };

    /// One like the template from the pool, without parent or owner. The caller places and activates it.
    static Ref<ProjectileBase> FetchLike(Ref<ProjectileBase> prefab);

    /// Sets the owner, whose attack it carries. Without one it hits nothing.
    void Init(Ref<FightRole> owner);
    /// Launches it from where it is.
    void ShootToTarget(Vec3 target_position);
    /// Makes ready and faces the target, but does not fly.
    void ShootToTarget(Ref<SceneObject> target);
    /// Flies to the point whatever its style, as a shot of the hero's.
    void ThrowToTarget(Vec3 point);

    /// Ends the flight and goes back to the pool. Does nothing when it is there already.
    void Destroy();
    void Destroy(Vec3 destroyPosition);

    void OnSpawn();
    void ClearState();
    void CollectAllHits();
    void CheckHitLayer();
    void CheckDestroyLayer();

    void OnCreate() override;
    void OnAfterAnimation() override;

    std::string OnShootSound = "Archer_ArrowImpact";
    std::string OnDestroySound;
    AttackEleType eleType = AttackEleType::None;
    /// The seconds that a `flyforward` shot flies.
    float LifeTime = 10;
    /// At most one new victim in a frame.
    bool OneTimeOneHit = true;
    Ref<TrailRenderer> Trail;
    Ref<SceneObject> TrailVFX_Prefab;
    Ref<SceneObject> TrailVFX;
    Ref<SceneObject> hitedEffect_Prefab;
    Ref<SceneObject> DestroyVFX_Prefab;
    float Speed = 80;
    FlyStyle flyStyle = FlyStyle::flyforward;
    Vec3 targetPos;
    Ref<SceneObject> targetT;
    /// Scales the damage of each hit.
    float AttackRatio = 1;
    Tween movetweenr;
    Vec3 lastPosition;
    /// What stops it, and where its victims' hit boxes are.
    LayerMask DestroyLayer;
    LayerMask HitLayer;
    float Radius = 0.2f;
    std::array<RaycastHit, 8> raycastHits;
    Ref<RigidBody> rigid;
    Ref<FightRole> role;
    /// Who and where it has hit in this flight.
    List<Ref<FightRole>> fightRolesWasHited;
    Dictionary<Ref<Damagable>, Vec3> DamagePoint;

private:
    void Launch(Vec3 point, FlyStyle style);
    void Sweep();
    void OnArrival();
    void Hit(Ref<Damagable> box);
};
