/*
 * Answers overlap and cast queries in two stages: the collision world offers the proxies in a
 * region, and the exact shape tests then decide. Ray and sphere queries build a Cast, which visits
 * the hits in no promised order and either sorts them all or keeps the nearest in the caller's
 * buffer. Step is separate from the queries and drives the simulation.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/collision_world.h"
#include "engine/physics/contacts.h"
#include "engine/physics/dynamics.h"
#include "engine/physics/geometry.h"

namespace engine::Physics {
namespace {

using namespace physics;

/// Further than any map is wide, and short enough to calculate with.
constexpr float LongestCast = 1e5f;

struct Filter {
    LayerMask layers;
    Triggers triggers;
};

template <class Visit>
void ForEachCandidate(const Bounds& region, Filter filter, Visit&& visit) {
    // The world filters by region and layer; triggers are sorted out here, before any exact test
    // is spent on them.
    CollisionWorld::Current().ForEachIn(region, filter.layers, [&](const Proxy& proxy) {
        if (!proxy.isTrigger || filter.triggers == Triggers::Include) visit(proxy);
    });
}

bool IsOlder(const Ref<Collider>& a, const Ref<Collider>& b) {
    return a->InstanceId() < b->InstanceId();
}

// Equal distances fall back to the instance id, so that the result does not depend on the order in
// which candidates are visited.
bool IsNearer(const RaycastHit& a, const RaycastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : IsOlder(a.collider, b.collider);
}

List<Ref<Collider>> Overlap(const ColliderShape& shape, Filter filter) {
    List<Ref<Collider>> found;
    ForEachCandidate(shape.WorldBounds(), filter, [&](const Proxy& proxy) {
        // A reach of 0 counts shapes that just touch as overlapping.
        if (GapWithin(0, shape, proxy.shape)) found.push_back(proxy.collider);
    });
    std::sort(found.begin(), found.end(), IsOlder);
    return found;
}

/// A ray, or a sphere along one.
class Cast {
public:
    // The cap keeps the swept region finite even for an infinite `maxDistance`. A missing radius
    // makes a ray, while a radius of 0 still makes a sphere, which does hit what it starts in.
    Cast(Ray ray, float maxDistance, Filter wanted, std::optional<float> radius = {})
        : start(ColliderShape::Sphere(ray.origin, radius.value_or(0))),
          course{Normalize(ray.direction), std::min(maxDistance, LongestCast)},
          filter(wanted),
          isRay(!radius) {}

    // Keeps the buffer sorted as hits arrive, without allocating. If it has two places and holds
    // distances 3 and 7, a hit at 5 goes into the second and 7 drops out; a hit at 1 shifts 3
    // along instead.
    int Nearest(std::span<RaycastHit> hits) const {
        std::size_t count = 0;
        ForEachHit([&](const RaycastHit& hit) {
            const auto place = std::upper_bound(hits.begin(), hits.begin() + count, hit, IsNearer);
            // The buffer is full of hits that come before this one, or has no room at all.
            if (place == hits.end()) return;
            count = std::min(count + 1, hits.size());
            std::move_backward(place, hits.begin() + count - 1, hits.begin() + count);
            *place = hit;
        });
        return static_cast<int>(count);
    }

    // A buffer of one place keeps just the nearest hit, so nothing needs sorting.
    std::optional<RaycastHit> First() const {
        RaycastHit hit;
        return Nearest({&hit, 1}) ? std::optional(hit) : std::nullopt;
    }

    List<RaycastHit> All() const {
        List<RaycastHit> hits;
        ForEachHit([&](const RaycastHit& hit) { hits.push_back(hit); });
        std::sort(hits.begin(), hits.end(), IsNearer);
        return hits;
    }

private:
    template <class Visit>
    void ForEachHit(Visit&& visit) const {
        // Without a direction there is no course to follow, and a negative length would sweep the
        // region backwards.
        if (course.direction == Vec3() || course.length < 0) return;
        const Bounds region = Swept(Grown({start.center, start.center}, start.radius), course.Motion());
        ForEachCandidate(region, filter, [&](const Proxy& proxy) {
            if (const std::optional<Impact> impact = Meet(proxy.shape)) {
                visit(RaycastHit{proxy.collider, impact->point, impact->normal, impact->travelled});
            }
        });
    }

    std::optional<Impact> Meet(const ColliderShape& obstacle) const {
        if (isRay) return CastRay(start.center, course, obstacle);
        const Gap gap = GapBetween(start, obstacle);
        // Sweep lets an overlapping sphere go if it is heading out, so an overlap has to be caught
        // first to count as a hit at 0. A sphere that exactly touches goes on to Sweep and hits
        // only if it heads inward.
        if (gap.distance < 0) return Impact{0, obstacle.ClosestPoint(start.center), gap.normal};
        return Sweep(start, course, obstacle);
    }

    ColliderShape start;
    Course course;
    Filter filter;
    bool isRay;
};

} // namespace

List<Ref<Collider>> OverlapSphere(Vec3 center, float radius, LayerMask layers, Triggers triggers) {
    return Overlap(ColliderShape::Sphere(center, radius), {layers, triggers});
}

List<Ref<Collider>> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, LayerMask layers,
                               Triggers triggers) {
    return Overlap(ColliderShape::Box(center, halfExtents, rotation), {layers, triggers});
}

std::optional<RaycastHit> Raycast(Ray ray, float maxDistance, LayerMask layers, Triggers triggers) {
    return Cast(ray, maxDistance, {layers, triggers}).First();
}

int RaycastAll(Ray ray, float maxDistance, std::span<RaycastHit> hits, LayerMask layers, Triggers triggers) {
    return Cast(ray, maxDistance, {layers, triggers}).Nearest(hits);
}

std::optional<RaycastHit> Linecast(Vec3 from, Vec3 to, LayerMask layers, Triggers triggers) {
    // The direction is passed at its full length, since Cast normalizes it; the length of the line
    // therefore goes in as the distance. Two equal points hit nothing.
    return Raycast({from, to - from}, Distance(from, to), layers, triggers);
}

std::optional<RaycastHit> SphereCast(Ray ray, float radius, float maxDistance, LayerMask layers,
                                     Triggers triggers) {
    return Cast(ray, maxDistance, {layers, triggers}, radius).First();
}

List<RaycastHit> SphereCastAll(Ray ray, float radius, float maxDistance, LayerMask layers,
                               Triggers triggers) {
    return Cast(ray, maxDistance, {layers, triggers}, radius).All();
}

int SphereCastAll(Ray ray, float radius, float maxDistance, std::span<RaycastHit> hits, LayerMask layers,
                  Triggers triggers) {
    return Cast(ray, maxDistance, {layers, triggers}, radius).Nearest(hits);
}

// Bodies move first, so the contacts reported are those of the positions they end the step in.
void Step() {
    Dynamics::Step();
    ReportContacts();
}

} // namespace engine::Physics
