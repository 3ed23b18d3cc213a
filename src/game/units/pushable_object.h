#pragma once

#include "game/prelude.h"

namespace engine {
class RigidBody;
}

/// A body that slides to a spot in front of whoever pushes it.
class PushableObject : public Component {
public:
    virtual void Push(Ref<SceneObject> pusher);
    virtual void Release();

    void OnCreate() override;
    void OnFrame() override;

    Vec3 TargetPosition;
    bool IsPushing = false;
    float radius = 1;
    Ref<RigidBody> rigid;
};
