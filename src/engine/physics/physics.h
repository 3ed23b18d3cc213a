#pragma once

#include <optional>
#include <span>

#include "engine/physics/collider.h"
#include "engine/scene/layers.h"

namespace engine {

/// Whether a query sees triggers.
enum class Triggers { Include, Ignore };

/// Where a ray or a swept sphere meets a collider.
struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    /// How far the ray, or the sphere's centre, has travelled.
    float distance = 0;
};

/// Questions to the world of colliders. Each sees every move made before it.
namespace Physics {

inline constexpr Vec3 Gravity{0, -9.81f, 0};

// Overlaps give the colliders in their order of creation.

List<Ref<Collider>> OverlapSphere(Vec3 center, float radius, LayerMask layers = LayerMask::Everything(),
                                  Triggers triggers = Triggers::Include);
List<Ref<Collider>> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation,
                               LayerMask layers = LayerMask::Everything(),
                               Triggers triggers = Triggers::Include);

// A direction may have any length, but zero hits nothing. Several hits come nearest first, one for each
// collider. The forms with a buffer keep the nearest that fit and return their number.

/// A ray ignores a collider that it starts in.
std::optional<RaycastHit> Raycast(Ray ray, float maxDistance, LayerMask layers = LayerMask::Everything(),
                                  Triggers triggers = Triggers::Include);
int RaycastAll(Ray ray, float maxDistance, std::span<RaycastHit> hits,
               LayerMask layers = LayerMask::Everything(), Triggers triggers = Triggers::Include);
std::optional<RaycastHit> Linecast(Vec3 from, Vec3 to, LayerMask layers = LayerMask::Everything(),
                                   Triggers triggers = Triggers::Include);

/// A sphere that starts in touch with a collider hits it at distance 0, so a projectile that is swept frame
/// by frame cannot miss what has walked into it meanwhile.
std::optional<RaycastHit> SphereCast(Ray ray, float radius, float maxDistance,
                                     LayerMask layers = LayerMask::Everything(),
                                     Triggers triggers = Triggers::Include);
List<RaycastHit> SphereCastAll(Ray ray, float radius, float maxDistance,
                               LayerMask layers = LayerMask::Everything(),
                               Triggers triggers = Triggers::Include);
int SphereCastAll(Ray ray, float radius, float maxDistance, std::span<RaycastHit> hits,
                  LayerMask layers = LayerMask::Everything(), Triggers triggers = Triggers::Include);

/// The Runtime's: moves the bodies by one physics step, then reports the contacts.
void Step();

} // namespace Physics

} // namespace engine
