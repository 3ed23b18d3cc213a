#pragma once

#include "game/prelude.h"

namespace engine {
class RigidBody;
}

/// Keeps a movable object where the player left it, and brings it back when it falls out of the world.
class TransformSaved final : public Component {
public:
    /// Below this height an object has fallen out of the world.
    static constexpr float MinHeightValidation = -10;

    /// Stores the pose if the object has come to rest somewhere new.
    void SaveData();

    void OnStart() override;
    void OnFrame() override;

    /// Unique within the map. Without one nothing is saved.
    std::string Index;
    /// An object that was picked up once is no longer there by chance only.
    bool BeenPicked = false;

private:
    void Restore();
    void RememberPose();
    void MoveTo(Vec3 position, Quat rotation);

    Ref<RigidBody> rigid;
    Vec3 lastSavedPos;
    Quat lastSavedRot;
};
