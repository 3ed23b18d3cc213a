#include "game/units/pushable_object.h"

#include "engine/content/reflect.h"
#include "engine/physics/rigid_body.h"

namespace {

/// Between the pusher and the body's edge.
constexpr float ArmsLength = 1;
/// Within this of its own radius, the body jumps the rest of the way.
constexpr float SnapMargin = 0.5f;

} // namespace

void PushableObject::OnCreate() {
    rigid = GetComponent<RigidBody>();
}

void PushableObject::Push(Ref<SceneObject> pusher) {
    IsPushing = true;
    TargetPosition = pusher->Position() + pusher->Forward() * (ArmsLength + radius);
}

void PushableObject::Release() {
    IsPushing = false;
}

void PushableObject::OnFrame() {
    if (!IsPushing) return;
    if (Distance(Position(), TargetPosition) > radius + SnapMargin) {
        rigid->SetVelocity(TargetPosition - Position());
    } else {
        Node().SetPosition(TargetPosition);
    }
}

REFLECT(PushableObject, Component) {
    FIELDS(radius);
}
