/*
 * Runs rigid bodies through a Bullet world that stays hidden behind the two Native structs. An
 * actor builds its shapes from its Build, joins the world when it is made and leaves it when it is
 * destroyed. Before a step, Place puts an obstacle where it belongs and Prepare loads a moving
 * actor with its state; then Step runs, and Result reads the outcome back. A body's user pointer
 * leads to its Build, from which PairFilter decides who may collide.
 */
#include "engine/physics/solver.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine::physics {
namespace {

/// Bullet multiplies the values of both sides, which gives 0.6.
constexpr float Friction = 0.775f;
/// Without these a ball would roll and spin for ever.
constexpr float RollingFriction = 0.02f;
constexpr float SpinningFriction = 0.02f;
/// In metres, and in radians, a second.
constexpr float RestingSpeed = 0.1f;
constexpr float RestingSpin = 0.2f;
constexpr float BuildTolerance = 1e-3f;
/// Bullet goes to the heap for more.
constexpr int PooledPairs = 256;

btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}

Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// The axes go in as rows and the transpose makes them columns, so that the local x axis (1, 0, 0)
// comes out as axes[0]. They have to be perpendicular and of unit length.
btTransform ToBullet(Vec3 center, const std::array<Vec3, 3>& axes) {
    const btMatrix3x3 rows(ToBullet(axes[0]), ToBullet(axes[1]), ToBullet(axes[2]));
    return btTransform(rows.transpose(), ToBullet(center));
}

std::unique_ptr<btCollisionShape> NewShape(const ColliderShape& part) {
    if (part.kind == ColliderShape::Kind::Box)
        return std::make_unique<btBoxShape>(ToBullet(part.halfExtents));
    if (part.halfExtents.y == 0) return std::make_unique<btSphereShape>(part.radius);
    // Bullet measures a capsule's height between the centres of its caps: a half extent of 0.5 and
    // a radius of 0.25 give a height of 1, and 1.5 from end to end.
    return std::make_unique<btCapsuleShape>(part.radius, 2 * part.halfExtents.y);
}

/// Bullet wants the share of the speed that is lost in a second.
float DampingOf(float drag) {
    // Bullet keeps (1 - damping) to the power of the step's length, which makes it exp(-drag *
    // duration). A drag of 1 gives a damping of about 0.632, and leaves 0.368 of the speed after a
    // second.
    return 1 - std::exp(-drag);
}

bool PartsMatch(const ColliderShape& a, const ColliderShape& b) {
    const auto near = [](Vec3 u, Vec3 v) { return Distance(u, v) < BuildTolerance; };
    const bool turnedAlike =
        a.kind == ColliderShape::Kind::Sphere || (near(a.axes[0], b.axes[0]) && near(a.axes[1], b.axes[1]));
    return a.kind == b.kind && turnedAlike && near(a.center, b.center) &&
           near(a.halfExtents, b.halfExtents) && std::abs(a.radius - b.radius) < BuildTolerance;
}

class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override {
        const Solver::Build& a = BuildOf(*first);
        const Solver::Build& b = BuildOf(*second);
        // Two obstacles are left out. The first's layers are held against the second's meets and
        // not the other way round, so the masks must agree in both directions. Families 0 and 0,
        // or 0 and 3, may meet; 3 and 3 may not.
        return (a.mass > 0 || b.mass > 0) && (a.layers.bits & b.meets.bits) &&
               (a.family == 0 || a.family != b.family);
    }

private:
    static const Solver::Build& BuildOf(const btBroadphaseProxy& proxy) {
        const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
        return *static_cast<const Solver::Build*>(object->getUserPointer());
    }
};

btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = PooledPairs;
    info.m_defaultMaxCollisionAlgorithmPoolSize = PooledPairs;
    return info;
}

} // namespace

// The world points to the members above it, so it is built after them and destroyed before them.
struct Solver::Native {
    PairFilter filter;
    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase pairs;
    btSequentialImpulseConstraintSolver impulses;
    btDiscreteDynamicsWorld world{&dispatcher, &pairs, &impulses, &configuration};
};

// The order of the members matters: the compound points to the parts without owning them, and the
// body points to the compound. The body also points to the build, which must keep its address.
struct Solver::Actor::Native {
    btDiscreteDynamicsWorld& world;
    Build build;
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    btCompoundShape shape{/*enableDynamicAabbTree=*/false};
    btRigidBody body{0, nullptr, &shape};
};

bool Solver::Build::Matches(const Build& other) const {
    return mass == other.mass && layers == other.layers && family == other.family &&
           std::equal(parts.begin(), parts.end(), other.parts.begin(), other.parts.end(), PartsMatch);
}

Solver::Solver() : native(std::make_unique<Native>()) {
    native->world.getPairCache()->setOverlapFilterCallback(&native->filter);
    // Bullet then refreshes the bounds of active bodies alone, which is why Place and Prepare
    // update them by hand.
    native->world.setForceUpdateAllAabbs(false);
    // Any overlap is undone by moving, not by speeding up, so what spawns inside something is not shot out.
    native->world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
}

Solver::~Solver() = default;

void Solver::Step(float duration) {
    native->world.stepSimulation(duration, /*maxSubSteps=*/0);
}

Solver::Actor::Actor(Solver& solver, Build build)
    : native(new Native{solver.native->world, std::move(build)}) {
    for (const ColliderShape& part : native->build.parts) {
        native->parts.push_back(NewShape(part));
        native->shape.addChildShape(ToBullet(part.center, part.axes), native->parts.back().get());
    }
    btVector3 inertia(0, 0, 0);
    // Needs all the parts in place, since Bullet takes a compound's inertia from its bounding box.
    native->shape.calculateLocalInertia(native->build.mass, inertia);

    btRigidBody& body = native->body;
    body.setMassProps(native->build.mass, inertia);
    body.setFriction(Friction);
    body.setSleepingThresholds(RestingSpeed, RestingSpin);
    // Set before the body joins the world, as joining may already ask PairFilter about it.
    body.setUserPointer(&native->build);
    const auto isRound = [](const ColliderShape& part) { return part.kind != ColliderShape::Kind::Box; };
    // An obstacle needs none of its own: Bullet crosses one side's rolling friction with the
    // other's plain friction, so a ball on the ground gets 0.02 * 0.775 = 0.0155.
    if (native->build.mass > 0 &&
        std::any_of(native->build.parts.begin(), native->build.parts.end(), isRound)) {
        body.setRollingFriction(RollingFriction);
        body.setSpinningFriction(SpinningFriction);
    }
    native->world.addRigidBody(&body);
}

Solver::Actor::~Actor() {
    native->world.removeRigidBody(&native->body);
}

const Solver::Build& Solver::Actor::GetBuild() const {
    return native->build;
}

void Solver::Actor::Place(Vec3 center, const std::array<Vec3, 3>& axes) {
    native->body.setCenterOfMassTransform(ToBullet(center, axes));
    native->world.updateSingleAabb(&native->body);
}

void Solver::Actor::Prepare(const State& state, const Influences& influences) {
    btRigidBody& body = native->body;
    const Quat turn = state.rotation;
    // The pose comes first because it also turns the inertia into world axes, which the torque
    // impulse below relies on.
    body.setCenterOfMassTransform(
        btTransform({turn.x, turn.y, turn.z, turn.w}, ToBullet(state.centerOfMass)));
    native->world.updateSingleAabb(&body);

    body.setLinearFactor(ToBullet(influences.freeToMove));
    body.setAngularFactor(ToBullet(influences.freeToTurn));
    // The factors hold back what is added from now on, not the speed a body already has, so that
    // is masked too: (3, 2, 1) with y frozen becomes (3, 0, 1).
    body.setLinearVelocity(ToBullet(state.velocity * influences.freeToMove));
    body.setAngularVelocity(ToBullet(state.angularVelocity * influences.freeToTurn));
    body.applyTorqueImpulse(ToBullet(influences.angularImpulse));
    body.setGravity(ToBullet(influences.gravity));
    body.setDamping(DampingOf(influences.drag), DampingOf(influences.angularDrag));

    if (state.asleep) body.forceActivationState(ISLAND_SLEEPING);
    // Comes last, so a disturbed body wakes even if its state says asleep. For one that is awake
    // it restarts the wait for sleep.
    if (influences.disturbed) body.activate();
}

Solver::State Solver::Actor::Result() const {
    const btRigidBody& body = native->body;
    const btQuaternion turn = body.getOrientation();
    return {FromBullet(body.getCenterOfMassPosition()), Quat(turn.w(), turn.x(), turn.y(), turn.z()),
            FromBullet(body.getLinearVelocity()), FromBullet(body.getAngularVelocity()), !body.isActive()};
}

} // namespace engine::physics
