#pragma once

#include <array>
#include <vector>

#include "engine/physics/broad_phase.h"
#include "engine/physics/collider.h"

namespace engine::physics {

/// What the collision world knows of one collider, so that searching never touches the scene.
struct Proxy {
    /// Whether it is solid and belongs to something other than that carrier.
    bool Obstructs(const Ref<SceneObject>& mover) const { return !isTrigger && carrier != mover; }
    bool CanMove() const { return hasMoved || carrier.IsSet(); }

    ColliderShape shape;
    Ref<Collider> collider;
    Ref<RigidBody> body;
    Ref<SceneObject> carrier;
    LayerMask layer;
    /// The layers that its own collides with.
    LayerMask meets;
    /// Not zero for a character, which touches what is that far away.
    float skinWidth = 0;

    int id = 0;
    /// Rises with every collider that joins, and is 0 while the proxy is not in use.
    int serial = 0;
    /// Rises whenever the shape changes.
    unsigned version = 0;

    bool isTrigger = false;
    bool isCharacter = false;
    bool hasMoved = false;
    bool isStale = false;
    bool needsCarrier = false;
};

/// All colliders that are active and enabled. A change only marks its collider, and the next search catches
/// up, so a limb that is posed many times in between is measured once.
class CollisionWorld {
public:
    CollisionWorld();

    /// The world as it was last seen, for reporting changes.
    static CollisionWorld& Get();
    /// The world with every change so far, for searching. Its proxies stay put until a collider joins.
    static CollisionWorld& Current();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MarkStale(const Collider& collider);
    void MarkCarrierStale(const Collider& collider);
    /// For when a body or a character controller appears on the object.
    void MarkCarriersStale(const SceneObject& top);

    /// Null while the collider takes no part.
    const Proxy* ProxyOf(const Collider& collider) const;
    /// Includes those that are not in use.
    const std::vector<Proxy>& Proxies() const { return proxies; }
    LayerMask LayersMeeting(int layer) const;

    /// Calls `visit(proxy)` for each collider on those layers whose bounds touch the region.
    template <class Visit>
    void ForEachIn(const Bounds& region, LayerMask layers, Visit&& visit) {
        broadPhase.ForEachIn(region, layers, [&](int id) { visit(std::as_const(proxies[id])); });
    }

private:
    void CatchUp();
    void Refresh(Proxy& proxy, const ColliderShape& shape);

    std::array<LayerMask, Layers::Count> layerTable;
    BroadPhase broadPhase;
    std::vector<Proxy> proxies;
    std::vector<int> freeIds;
    std::vector<int> staleIds;
    int lastSerial = 0;
};

} // namespace engine::physics
