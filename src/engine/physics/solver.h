#pragma once

#include <memory>
#include <vector>

#include "engine/physics/collider_shape.h"
#include "engine/scene/layers.h"

namespace engine::physics {

/// Resolves the collisions of rigid actors. This is all that the engine asks of Bullet.
class Solver {
public:
    /// What an actor is made of, and whom it meets.
    struct Build {
        /// Equal but for rounding.
        bool Matches(const Build& other) const;

        /// About the centre of mass.
        std::vector<ColliderShape> parts;
        /// Zero for an obstacle, which nothing pushes.
        float mass = 0;
        LayerMask layers;
        LayerMask meets;
        /// Actors of one family pass through each other. Zero is no family.
        int family = 0;
    };

    /// The part of an actor that a step changes.
    struct State {
        Vec3 centerOfMass;
        Quat rotation;
        Vec3 velocity;
        Vec3 angularVelocity;
        bool asleep = false;
    };

    /// What acts on an actor in a step, besides its collisions.
    struct Influences {
        Vec3 gravity;
        Vec3 angularImpulse;
        float drag = 0;
        float angularDrag = 0;
        /// 1 for each world axis that is free, and 0 for each that is frozen.
        Vec3 freeToMove{1};
        Vec3 freeToTurn{1};
        /// Makes it wait anew before it falls asleep.
        bool disturbed = false;
    };

    /// Takes part for as long as it exists, which must not be longer than its solver.
    class Actor {
    public:
        Actor(Solver& solver, Build build);
        ~Actor();

        const Build& GetBuild() const;
        /// For an obstacle.
        void Place(Vec3 center, const std::array<Vec3, 3>& axes);
        void Prepare(const State& state, const Influences& influences);
        State Result() const;

    private:
        struct Native;
        std::unique_ptr<Native> native;
    };

    Solver();
    ~Solver();

    void Step(float duration);

private:
    struct Native;
    std::unique_ptr<Native> native;
};

} // namespace engine::physics
