/*
 * Steers the field of view in two stages: a target value is moved first, and the lens then eases
 * towards it. While a living hero aims, the target grows or shrinks with the aim point's place on
 * the screen. Otherwise it returns to the default, widened while the joystick is held. All of it
 * runs in real time, so slow motion does not delay it.
 */
#include "game/world/camera/gaming_camera.h"

#include "engine/camera/virtual_camera.h"
#include "engine/content/reflect.h"
#include "game/screens/hud/control_panel.h"
#include "game/ui/joystick.h"
#include "game/units/hero/aim_target.h"
#include "game/units/hero/hero.h"
#include "game/world/squad/team.h"

namespace {

bool IsNearEdge(float coordinate, float margin) {
    return coordinate <= margin || coordinate >= 1 - margin;
}

bool IsWellInside(float coordinate, float margin, float offset) {
    return coordinate >= margin + offset && coordinate <= 1 - margin - offset;
}

} // namespace

void GamingCamera::OnStart() {
    targetFOV = defaultFov;
    StartRoutine(FindTargets());
}

Routine GamingCamera::FindTargets() {
    while (!Hero::Squad()) co_await NextFrame();
    hero = Hero::Instance();
    if (targetType == TargetType::team) virtualCamera->follow = virtualCamera->lookAt = &hero->team->Node();
}

void GamingCamera::OnFrame() {
    if (!DynamicCamera) return;
    const float deltaTime = Time::RealDelta();
    const bool isAiming = IsHeroAiming();
    if (isAiming) {
        FrameAimPoint(Camera::Main()->WorldToViewportPoint(hero->AimTargetTrans->Position()), deltaTime);
    } else {
        const bool isSteering = GameControllPanel::Stick()->IsPressed();
        targetFOV = Lerp(targetFOV, defaultFov + (isSteering ? MoveFOVOffset : 0), deltaTime);
    }
    float& fieldOfView = virtualCamera->lens.fieldOfView;
    fieldOfView = Lerp(fieldOfView, targetFOV, deltaTime * (isAiming ? lerpSpeed : MoveModelerpSpeed));
}

bool GamingCamera::IsHeroAiming() const {
    const Ref<AimTarget> marker = AimTarget::It();
    return marker && marker->target() && hero && hero->FighterState() != FighterState::died;
}

void GamingCamera::FrameAimPoint(Vec2 point, float deltaTime) {
    // One axis near the edge is enough to widen, but both must be well inside to narrow. Across
    // the screen the view widens up to 0.2 and from 0.8, and narrows between 0.3 and 0.7; the band
    // between holds it steady.
    if (IsNearEdge(point.x, EdgeAreaX) || IsNearEdge(point.y, EdgeAreaY)) {
        targetFOV += deltaTime * lerpSpeed;
    } else if (IsWellInside(point.x, EdgeAreaX, EdgeAreaOffset) &&
               IsWellInside(point.y, EdgeAreaY, EdgeAreaOffset)) {
        targetFOV -= deltaTime * lerpSpeed;
    }
    // The limits also stop the growth when no width brings the point inside.
    targetFOV = Clamp(targetFOV, minFov, maxFov);
}

REFLECT_ENUM(GamingCamera::TargetType, mannual, team, hero);

REFLECT(GamingCamera, Component) {
    FIELDS(targetType, virtualCamera, DynamicCamera, defaultFov, MoveFOVOffset, minFov, maxFov, lerpSpeed,
           MoveModelerpSpeed, EdgeAreaX, EdgeAreaY, EdgeAreaOffset);
}
