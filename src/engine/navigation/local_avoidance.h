#pragma once

#include "engine/scene/component.h"

namespace engine {

/// Makes its object one of the crowd, whose members steer round each other. It only proposes moves: its owner
/// makes them. While it is disabled the others ignore it, and it proposes the straight way.
class LocalAvoidance final : public Component {
public:
    /// Where the owner wants to go, and how fast. The lower of the two speeds counts.
    void SetTarget(Vec3 point, float desiredSpeed, float maxSpeed);

    /// The level move for the next `deltaTime` seconds. It gives way by turning and never by waiting, so it
    /// always gains on the target and is zero only there.
    Vec3 ProposeMove(float deltaTime) const;

    void OnEnable() override;
    void OnDisable() override;

    /// In metres, whatever the object's scale.
    float radius = 0.5f;
    /// Members further above or below than this are not in the way.
    float height = 2;

private:
    Vec3 target;
    float speed = 0;
};

} // namespace engine
