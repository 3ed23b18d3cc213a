#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace engine {

class WalkableGround;

/// Who walks on a mesh, and how finely it is made. Lengths are metres.
struct BakeSettings {
    float agentRadius = 0.4f;
    float agentHeight = 2;
    float stepHeight = 0.4f;
    /// In degrees.
    float maxSlope = 45;
    float cellSize = 0.4f;
    /// Smaller patches of ground that lead nowhere are left out, which keeps walkers off roofs and rocks.
    float minIslandArea = 100;
};

/// Bakes the scenery of its scene into a mesh when it is created, and offers that to Navigation while it is
/// enabled. Scenery is every active, solid collider without a body or a character controller.
class NavigationMesh final : public Component {
public:
    /// Null before it is created.
    const WalkableGround* Ground() const { return ground.get(); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    BakeSettings bake;
    /// How far from the mesh a point may lie and still have a nearest walkable one.
    float snapDistance = 100;

private:
    std::shared_ptr<const WalkableGround> ground;
};

/// Says what the colliders on and under its object are to the bake, whether they are active or not. Triggers
/// and colliders that can move count only on this very object. A rule further down takes over.
class NavigationRule final : public Component {
public:
    enum class Role {
        /// Walked on where it is flat enough, and around elsewhere.
        Ground,
        /// Never walked on, however low or flat.
        Obstacle,
        Ignored
    };

    Role role = Role::Ground;
};

} // namespace engine
