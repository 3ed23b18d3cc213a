/*
 * Adjusts parts of a body around its animation. Position and facing are copied from a target in
 * the after-animation callback, and the look-at turn waits for the aim solver's after-solve event,
 * so these work on a pose that is already made. The obstacle probe instead eases an IK target each
 * frame between its resting place and a point off the scenery.
 */
#include "game/units/rig_helpers.h"

#include "engine/animation/solvers.h"
#include "engine/content/reflect.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "game/core/layer_mgr.h"
#include "game/units/damagable.h"

void RagdollController::Ragdoll() {
    for (const Ref<Collider>& collider : colliders) {
        collider->SetEnabled(true);
        if (const Ref<RigidBody> body = collider->AttachedBody()) {
            // A kinematic body ignores forces and gravity, so the limb could not fall while this
            // flag stood.
            body->SetKinematic(false);
            body->Unfreeze();
            body->SetUseGravity(true);
        }
        if (const Ref<Damagable> box = collider->GetComponent<Damagable>()) box->SetEnabled(false);
    }
}

void ObstacleDetectIK::OnStart() {
    root = Node().Root();
    IKTargetDefaultLocalPosition = IKTarget->LocalPosition();
    // Measured once, from the root's z scale alone: a radius of 0.5 under a scale of 2 becomes 1.
    DetectRadius_rootScale = DetectRadius * root->LocalScale().z;
}

void ObstacleDetectIK::OnFrame() {
    IKTargetTargetLocalPosition = FreeLocalPosition();
    // The fraction is the frame time, so a frame of 0.02 s closes 2% of the gap.
    IKTarget->SetLocalPosition(Lerp(IKTarget->LocalPosition(), IKTargetTargetLocalPosition, Time::Delta()));
}

Vec3 ObstacleDetectIK::FreeLocalPosition() const {
    const LayerMask scenery = LayerMask::Of(LayerMgr::map_static());
    const Vec3 end = DetectEndPoint->Position();
    if (Physics::OverlapSphere(end, DetectRadius_rootScale, scenery, Triggers::Ignore).empty()) {
        return IKTargetDefaultLocalPosition;
    }

    const Ray ray{Position(), root->Forward()};
    const auto hit =
        Physics::Raycast(ray, Distance(ray.origin, end) + DetectRadius_rootScale, scenery, Triggers::Ignore);
    // The ray follows the root's facing, not the limb, so it can miss what the sphere touched. The
    // IK target then eases back to rest.
    if (!hit) return IKTargetDefaultLocalPosition;

    // Mirrors the ray about the surface: (0, 0, 1) against the normal (0, 0, -1) gives (0, 0, -1),
    // straight back.
    const Vec3 bounced = Normalize(ray.direction - 2 * Dot(ray.direction, hit->normal) * hit->normal);
    return IKTarget->Parent()->InverseTransformPoint(hit->point + bounced * DetectRadius_rootScale);
}

void LookAtConstrain::OnStart() {
    iK = GetComponentInParent<AimSolver>();
    iK->OnAfterSolve.Add(this, &LookAtConstrain::LookAtTarget);
}

void LookAtConstrain::LookAtTarget() {
    if (!Target) return;
    targetpos = Target->Position();
    Node().LookAt(targetpos);
}

void PositionConstrain::OnAfterAnimation() {
    if (Target) {
        Node().SetPosition(Target->Position() + offset);
    } else if (targetNullDestroySelf) {
        Destroy(Node());
    }
}

void ForwardConstrain::OnAfterAnimation() {
    if (Target) Node().SetForward(Horizontal ? Flat(Target->Forward()) : Target->Forward());
}

REFLECT(RagdollController, Component) {
    FIELDS(colliders);
    METHODS(Ragdoll);
}

REFLECT(ObstacleDetectIK, Component) {
    FIELDS(DetectRadius, IKTarget, DetectEndPoint);
}

REFLECT(LookAtConstrain, Component) {
    FIELDS(Target);
}

REFLECT(PositionConstrain, Component) {
    FIELDS(Target, offset, targetNullDestroySelf);
}

REFLECT(ForwardConstrain, Component) {
    FIELDS(Target, Horizontal);
}
