#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/physics/rigid_body.h"
#include "engine/physics/solver.h"

namespace engine::physics {

struct Proxy;

/// Moves the rigid bodies. The solver is shown only the bodies and what lies next to them, so a crowd or a
/// large map costs it nothing.
class Dynamics {
public:
    static void Add(RigidBody& body);
    static void Remove(const RigidBody& body);
    static void Step();

    /// Whether the body is one that forces move: enabled, not kinematic, and not on a character's own object.
    static bool Moves(const Ref<RigidBody>& body);
    /// The part of `motion` that the body can make before it runs into something.
    static Vec3 Unobstructed(const RigidBody& body, Vec3 motion);

private:
    using Parts = std::vector<const Proxy*>;

    struct Mover {
        Ref<RigidBody> body;
        /// Null while the body is not moved by forces.
        std::unique_ptr<Solver::Actor> actor;
        /// Its solid colliders; good within one step.
        Parts parts;
        /// In the object's turned but unscaled space.
        Vec3 centerOfMass;
        /// Where the last step left the object. If it is elsewhere now, the game has moved it.
        Vec3 position;
        Quat rotation;
        /// Changes when anything next to it moves, comes or goes.
        unsigned surroundings = 0;
    };

    struct Obstacle {
        std::unique_ptr<Solver::Actor> actor;
        bool isNeeded = false;
    };

    void Advance();
    bool SelectMovers();
    void Rebuild(Mover& mover);
    unsigned MirrorSurroundings(const Mover& mover);
    void Mirror(const Proxy& proxy);
    void Prepare(Mover& mover);
    static void Apply(Mover& mover);

    Solver solver;
    /// By instance id.
    std::map<int, Mover> movers;
    /// By the serial number of the proxy.
    std::map<int, Obstacle> obstacles;
};

} // namespace engine::physics
