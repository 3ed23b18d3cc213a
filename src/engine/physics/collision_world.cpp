#include "engine/physics/collision_world.h"

#include "engine/base/per_run.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/geometry.h"
#include "engine/physics/layer_table.h"

namespace engine::physics {
namespace {

PerRun<CollisionWorld> theWorld;

} // namespace

CollisionWorld::CollisionWorld() : layerTable(LayerCollisionTable::Load()) {}

CollisionWorld& CollisionWorld::Get() {
    return *theWorld;
}

CollisionWorld& CollisionWorld::Current() {
    CollisionWorld& world = Get();
    if (!world.staleIds.empty()) world.CatchUp();
    return world;
}

void CollisionWorld::Add(Collider& collider) {
    if (freeIds.empty()) {
        freeIds.push_back(static_cast<int>(proxies.size()));
        proxies.emplace_back();
    }
    collider.proxy = freeIds.back();
    freeIds.pop_back();

    const auto* character = dynamic_cast<const CharacterController*>(&collider);
    Proxy& proxy = proxies[collider.proxy];
    proxy = {.shape = collider.WorldShape(),
             .collider = collider,
             .skinWidth = character ? character->SkinWidth() : 0,
             .id = collider.proxy,
             .serial = ++lastSerial,
             .isCharacter = character != nullptr,
             .needsCarrier = true};
    Refresh(proxy, proxy.shape);
}

void CollisionWorld::Remove(Collider& collider) {
    const int id = std::exchange(collider.proxy, -1);
    if (id < 0) return;
    broadPhase.Remove(id);
    proxies[id] = {};
    freeIds.push_back(id);
}

void CollisionWorld::MarkStale(const Collider& collider) {
    if (collider.proxy < 0) return;
    if (!std::exchange(proxies[collider.proxy].isStale, true)) staleIds.push_back(collider.proxy);
}

void CollisionWorld::MarkCarrierStale(const Collider& collider) {
    if (collider.proxy < 0) return;
    proxies[collider.proxy].needsCarrier = true;
    MarkStale(collider);
}

void CollisionWorld::MarkCarriersStale(const SceneObject& top) {
    for (const Ref<Collider>& collider : top.GetComponentsInChildren<Collider>()) MarkCarrierStale(*collider);
}

const Proxy* CollisionWorld::ProxyOf(const Collider& collider) const {
    return collider.proxy < 0 ? nullptr : &proxies[collider.proxy];
}

LayerMask CollisionWorld::LayersMeeting(int layer) const {
    return layer >= 0 && layer < Layers::Count ? layerTable[layer] : LayerMask();
}

void CollisionWorld::CatchUp() {
    for (const int id : staleIds) {
        Proxy& proxy = proxies[id];
        if (std::exchange(proxy.isStale, false)) Refresh(proxy, proxy.collider->WorldShape());
    }
    staleIds.clear();
}

void CollisionWorld::Refresh(Proxy& proxy, const ColliderShape& shape) {
    const Collider& collider = *proxy.collider;
    if (shape != proxy.shape) {
        proxy.shape = shape;
        proxy.hasMoved = true;
        ++proxy.version;
    }
    if (std::exchange(proxy.needsCarrier, false)) {
        proxy.body = collider.AttachedBody();
        proxy.carrier = collider.Carrier();
    }
    const int layer = collider.Node().Layer();
    proxy.layer = LayerMask::Of(layer);
    proxy.meets = LayersMeeting(layer);
    proxy.isTrigger = collider.IsTrigger();
    broadPhase.Place(proxy.id, Grown(shape.WorldBounds(), proxy.skinWidth), proxy.layer);
}

} // namespace engine::physics
