#pragma once

#include "game/prelude.h"

class Hero;

namespace engine {
class VirtualCamera;
}

/// Widens and narrows a view, so that what the hero aims at stays clear of the screen's edges.
class GamingCamera final : public Component {
public:
    enum class TargetType { mannual, team, hero };

    void OnStart() override;
    void OnFrame() override;

    TargetType targetType = TargetType::mannual;
    Ref<VirtualCamera> virtualCamera;
    Ref<Hero> hero;
    bool DynamicCamera = true;
    float defaultFov = 40.6f;
    /// Added while the joystick is held.
    float MoveFOVOffset = 10;
    float minFov = 30;
    float maxFov = 90;
    float lerpSpeed = 10;
    float MoveModelerpSpeed = 3;
    /// The margins of the viewport in which the view widens. It narrows EdgeAreaOffset further in.
    float EdgeAreaX = 0.2f;
    float EdgeAreaY = 0.35f;
    float EdgeAreaOffset = 0.1f;
    float targetFOV = 0;

private:
    Routine FindTargets();
    bool IsHeroAiming() const;
    /// `point` is in the viewport.
    void FrameAimPoint(Vec2 point, float deltaTime);
};
