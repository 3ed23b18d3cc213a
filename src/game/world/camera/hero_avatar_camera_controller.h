#pragma once

#include "game/prelude.h"

namespace engine {
class Camera;
}

/// The rig that circles the hero for the portrait of the hero panel.
class HeroAvatarCameraController final : public Component {
public:
    static Ref<HeroAvatarCameraController> instance();

    /// Adds degrees to the rig's yaw.
    void Rotate(float rotateY);
    void Show();
    void Hide();

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    float defaultRotationY = 0;
    /// From the hero's portrait point to what the camera looks at.
    float YOffset = -0.48f;
    Ref<Camera> camera;
};
