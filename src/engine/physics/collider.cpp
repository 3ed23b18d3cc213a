#include "engine/physics/collider.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/content/reflect.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/rigid_body.h"

namespace engine {

using physics::CollisionWorld;

void Collider::SetTrigger(bool trigger) {
    isTrigger = trigger;
    ShapeChanged();
}

void Collider::SetCenter(Vec3 value) {
    center = value;
    ShapeChanged();
}

Ref<RigidBody> Collider::AttachedBody() const {
    for (Ref<SceneObject> object = Node(); object; object = object->Parent()) {
        if (const Ref<RigidBody> body = object->GetComponent<RigidBody>()) return body;
        if (object->GetComponent<CharacterController>()) break;
    }
    return {};
}

Ref<SceneObject> Collider::Carrier() const {
    if (const Ref<CharacterController> character = GetComponentInParent<CharacterController>()) {
        return character->Node();
    }
    if (const Ref<RigidBody> body = AttachedBody()) return body->Node();
    return {};
}

void Collider::OnEnable() {
    WatchPose();
    CollisionWorld::Get().Add(*this);
}

void Collider::OnDisable() {
    CollisionWorld::Get().Remove(*this);
}

void Collider::OnParentChanged() {
    if (proxy >= 0) CollisionWorld::Get().MarkCarrierStale(*this);
}

void Collider::ShapeChanged() {
    if (proxy >= 0) CollisionWorld::Get().MarkStale(*this);
}

Vec3 Collider::Stretch() const {
    return glm::abs(Node().WorldScale());
}

void BoxCollider::SetSize(Vec3 value) {
    size = value;
    ShapeChanged();
}

ColliderShape BoxCollider::WorldShape() const {
    return ColliderShape::Box(WorldCenter(), size * Stretch() * 0.5f, Rotation());
}

void SphereCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

ColliderShape SphereCollider::WorldShape() const {
    const Vec3 stretch = Stretch();
    return ColliderShape::Sphere(WorldCenter(), radius * std::max({stretch.x, stretch.y, stretch.z}));
}

void CapsuleCollider::SetRadius(float value) {
    radius = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height = value;
    ShapeChanged();
}

ColliderShape CapsuleCollider::WorldShape() const {
    const int along = static_cast<int>(direction);
    const Vec3 stretch = Stretch();
    const float widening = std::max(stretch[(along + 1) % 3], stretch[(along + 2) % 3]);
    ColliderShape shape =
        ColliderShape::Capsule(WorldCenter(), radius * widening, height * stretch[along], Rotation());
    std::rotate(shape.axes.begin(), shape.axes.begin() + (along + 2) % 3, shape.axes.end());
    return shape;
}

} // namespace engine

REFLECT(engine::Collider, engine::Component) {
    FIELDS(isTrigger, center);
    METHODS(SetTrigger);
}

REFLECT(engine::BoxCollider, engine::Collider) {
    FIELDS(size);
}

REFLECT(engine::SphereCollider, engine::Collider) {
    FIELDS(radius);
}

REFLECT_ENUM(engine::CapsuleCollider::Direction, X, Y, Z);

REFLECT(engine::CapsuleCollider, engine::Collider) {
    FIELDS(radius, height, direction);
}
