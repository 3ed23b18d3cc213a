#pragma once

#include "game/prelude.h"

namespace engine {
class AimSolver;
}

/// Hands parts of a body over to physics.
class RagdollController final : public Component {
public:
    void Ragdoll();

    List<Ref<Collider>> colliders;
};

/// Bends a limb's IK target away from the scenery that the limb would poke into.
class ObstacleDetectIK final : public Component {
public:
    void OnStart() override;
    void OnFrame() override;

    float DetectRadius = 1;
    float DetectRadius_rootScale = 0;
    Ref<SceneObject> IKTarget;
    /// The end of the limb, which begins at this object.
    Ref<SceneObject> DetectEndPoint;
    Vec3 IKTargetDefaultLocalPosition;
    Vec3 IKTargetTargetLocalPosition;
    Ref<SceneObject> root;

private:
    Vec3 FreeLocalPosition() const;
};

/// Looks at its target once the aim solver above it has posed the body.
class LookAtConstrain final : public Component {
public:
    void OnStart() override;

    Ref<SceneObject> Target;
    Ref<AimSolver> iK;
    Vec3 targetpos;

private:
    void LookAtTarget();
};

/// Stays at an offset from its target.
class PositionConstrain final : public Component {
public:
    void OnAfterAnimation() override;

    Ref<SceneObject> Target;
    Vec3 offset;
    /// Destroys its object when there is no target.
    bool targetNullDestroySelf = false;
};

/// Faces the way its target does.
class ForwardConstrain final : public Component {
public:
    void OnAfterAnimation() override;

    Ref<SceneObject> Target;
    bool Horizontal = true;
};
