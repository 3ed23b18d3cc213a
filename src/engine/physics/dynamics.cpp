#include "engine/physics/dynamics.h"

#include <algorithm>

#include "engine/base/per_run.h"
#include "engine/base/time.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/geometry.h"
#include "engine/physics/physics.h"

namespace engine::physics {
namespace {

/// How far a fast body is let into what it hits, so that the solver and the contacts both see the touch.
constexpr float ImpactDepth = 0.01f;
/// Covers what a body's corners sweep by turning, and what a push adds to its speed within a step.
constexpr float SurroundingsMargin = 0.25f;

PerRun<Dynamics> theDynamics;

Vec3 Freedom(FrozenAxes frozen) {
    return {frozen.x ? 0 : 1, frozen.y ? 0 : 1, frozen.z ? 0 : 1};
}

int FamilyOf(const Proxy& proxy) {
    return proxy.carrier ? proxy.carrier->InstanceId() : 0;
}

/// The largest round shape within a part, less the depth that it may sink in.
ColliderShape RoundCore(ColliderShape part) {
    if (part.kind == ColliderShape::Kind::Box) {
        const Vec3 half = part.halfExtents;
        part = ColliderShape::Sphere(part.center, std::min({half.x, half.y, half.z}));
    }
    part.radius = std::max(part.radius - ImpactDepth, part.radius / 2);
    return part;
}

/// The solver sees only where a body is, not what it has passed, so a fast one would skip a thin wall.
/// Other bodies, and whatever the parts are in already, are left to the solver.
Vec3 CutShort(const std::vector<const Proxy*>& parts, Vec3 motion) {
    Course course = Course::Along(motion);
    bool isCut = false;
    for (const Proxy* part : parts) {
        const ColliderShape core = RoundCore(part->shape);
        CollisionWorld::Get().ForEachIn(
            Swept(core.WorldBounds(), motion), part->meets, [&](const Proxy& other) {
                if (!other.Obstructs(part->carrier) || Dynamics::Moves(other.body)) return;
                const std::optional<Impact> impact = Sweep(core, course, other.shape);
                if (!impact || GapBetween(core, other.shape).distance < ImpactDepth / 2) return;
                course.length = impact->travelled;
                isCut = true;
            });
    }
    return isCut ? course.Motion() : motion;
}

} // namespace

void Dynamics::Add(RigidBody& body) {
    theDynamics->movers[body.InstanceId()].body = body;
}

void Dynamics::Remove(const RigidBody& body) {
    theDynamics->movers.erase(body.InstanceId());
}

void Dynamics::Step() {
    if (theDynamics.Exists()) theDynamics->Advance();
}

bool Dynamics::Moves(const Ref<RigidBody>& body) {
    return body && !body->isKinematic && body->IsActiveAndEnabled() &&
           !body->GetComponent<CharacterController>();
}

Vec3 Dynamics::Unobstructed(const RigidBody& body, Vec3 motion) {
    const CollisionWorld& world = CollisionWorld::Current();
    Parts parts;
    for (const Ref<Collider>& collider : body.GetComponentsInChildren<Collider>()) {
        const Proxy* proxy = world.ProxyOf(*collider);
        if (proxy && !proxy->isTrigger && proxy->body == &body) parts.push_back(proxy);
    }
    return CutShort(parts, motion);
}

void Dynamics::Advance() {
    const bool hasMovers = SelectMovers();
    std::erase_if(obstacles, [](const auto& entry) { return !entry.second.isNeeded; });
    for (auto& [serial, obstacle] : obstacles) obstacle.isNeeded = false;
    if (!hasMovers) return;

    solver.Step(Time::PhysicsDelta);
    for (auto& [id, mover] : movers) {
        if (mover.actor) Apply(mover);
    }
}

bool Dynamics::SelectMovers() {
    for (auto& [id, mover] : movers) mover.parts.clear();
    for (const Proxy& proxy : CollisionWorld::Current().Proxies()) {
        if (!proxy.isTrigger && Moves(proxy.body))
            movers.at(proxy.body->InstanceId()).parts.push_back(&proxy);
    }

    bool hasMovers = false;
    for (auto& [id, mover] : movers) {
        if (Moves(mover.body)) {
            Rebuild(mover);
            Prepare(mover);
            hasMovers = true;
        } else {
            mover.actor.reset();
        }
    }
    return hasMovers;
}

void Dynamics::Rebuild(Mover& mover) {
    const Vec3 position = mover.body->Position();
    const Quat toLocal = Inverse(mover.body->Rotation());
    Vec3 offset;
    for (const Proxy* part : mover.parts) {
        offset += (part->shape.center - position) / static_cast<float>(mover.parts.size());
    }
    if (mover.body->centerOfMass) offset = mover.body->Rotation() * *mover.body->centerOfMass;

    Solver::Build build{.mass = mover.body->mass};
    for (const Proxy* part : mover.parts) {
        ColliderShape& local = build.parts.emplace_back(part->shape);
        local.center = toLocal * (local.center - position - offset);
        for (Vec3& axis : local.axes) axis = toLocal * axis;
        build.layers = build.layers | part->layer;
        build.meets = build.meets | part->meets;
        build.family = FamilyOf(*part);
    }
    if (mover.actor && mover.actor->GetBuild().Matches(build)) return;

    if (mover.actor) mover.body->Wake();
    mover.actor = std::make_unique<Solver::Actor>(solver, std::move(build));
    mover.centerOfMass = toLocal * offset;
}

unsigned Dynamics::MirrorSurroundings(const Mover& mover) {
    constexpr unsigned Scatter = 2654435761;
    const Vec3 travel = mover.body->velocity * Time::PhysicsDelta;
    unsigned fingerprint = 0;
    for (const Proxy* part : mover.parts) {
        const Bounds region = Grown(Swept(part->shape.WorldBounds(), travel), SurroundingsMargin);
        CollisionWorld::Get().ForEachIn(region, part->meets, [&](const Proxy& other) {
            if (!other.Obstructs(part->carrier)) return;
            fingerprint += static_cast<unsigned>(other.serial) * Scatter;
            if (Moves(other.body)) return;
            fingerprint += other.version;
            Mirror(other);
        });
    }
    return fingerprint;
}

void Dynamics::Mirror(const Proxy& proxy) {
    Obstacle& obstacle = obstacles[proxy.serial];
    if (std::exchange(obstacle.isNeeded, true)) return;

    const ColliderShape& shape = proxy.shape;
    Solver::Build build{
        .parts = {{.kind = shape.kind, .halfExtents = shape.halfExtents, .radius = shape.radius}},
        .layers = proxy.layer,
        .meets = proxy.meets,
        .family = FamilyOf(proxy)};
    if (!obstacle.actor || !obstacle.actor->GetBuild().Matches(build)) {
        obstacle.actor = std::make_unique<Solver::Actor>(solver, std::move(build));
    }
    obstacle.actor->Place(shape.center, shape.axes);
}

void Dynamics::Prepare(Mover& mover) {
    RigidBody& body = *mover.body;
    const unsigned surroundings = MirrorSurroundings(mover);
    const bool wasMoved = body.Position() != mover.position || body.Rotation() != mover.rotation;
    if (wasMoved || surroundings != mover.surroundings) body.Wake();
    mover.surroundings = surroundings;
    mover.position = body.Position();
    mover.rotation = body.Rotation();

    mover.actor->Prepare({.centerOfMass = mover.position + mover.rotation * mover.centerOfMass,
                          .rotation = mover.rotation,
                          .velocity = body.velocity,
                          .angularVelocity = body.angularVelocity,
                          .asleep = body.asleep},
                         {.gravity = body.useGravity ? Physics::Gravity : Vec3(),
                          .angularImpulse = std::exchange(body.angularImpulse, {}),
                          .drag = body.drag,
                          .angularDrag = body.angularDrag,
                          .freeToMove = Freedom(body.freezePosition),
                          .freeToTurn = Freedom(body.freezeRotation),
                          .disturbed = std::exchange(body.disturbed, false)});
}

void Dynamics::Apply(Mover& mover) {
    RigidBody& body = *mover.body;
    const Solver::State result = mover.actor->Result();
    body.velocity = result.velocity;
    body.angularVelocity = result.angularVelocity;
    body.asleep = result.asleep;
    if (result.asleep) return;

    // Only what has changed is written, so that a frozen axis does not creep by rounding.
    const Vec3 arm = mover.rotation * mover.centerOfMass;
    Vec3 motion = CutShort(mover.parts, result.centerOfMass - (mover.position + arm));
    if (result.angularVelocity != Vec3()) {
        body.Node().SetRotation(result.rotation);
        motion += arm - result.rotation * mover.centerOfMass;
    }
    if (motion != Vec3()) body.Node().SetPosition(mover.position + motion);
    mover.position = body.Position();
    mover.rotation = body.Rotation();
}

} // namespace engine::physics
