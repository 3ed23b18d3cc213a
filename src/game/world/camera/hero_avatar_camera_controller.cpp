/*
 * Circles a camera around the hero by turning the rig that holds it, and aims the camera at him
 * anew each frame. The yaw found at the start is kept, and each showing begins from it.
 */
#include "game/world/camera/hero_avatar_camera_controller.h"

#include "engine/camera/camera.h"
#include "engine/content/reflect.h"
#include "game/units/hero/hero.h"

namespace {

PerRun<Ref<HeroAvatarCameraController>> current;

} // namespace

Ref<HeroAvatarCameraController> HeroAvatarCameraController::instance() {
    return *current;
}

void HeroAvatarCameraController::OnCreate() {
    *current = this;
    camera = GetComponentInChildren<Camera>();
}

void HeroAvatarCameraController::OnStart() {
    defaultRotationY = EulerAngles(Node().LocalRotation()).y;
}

void HeroAvatarCameraController::OnFrame() {
    if (const Ref<Hero> hero = Hero::Instance()) {
        camera->Node().LookAt(hero->CameraCenter2->Position() + Axis::Up * YOffset);
    }
}

void HeroAvatarCameraController::Rotate(float rotateY) {
    // Multiplying from the left turns the rig about its parent's vertical axis.
    Node().SetLocalRotation(Euler(0, rotateY, 0) * Node().LocalRotation());
}

void HeroAvatarCameraController::Show() {
    // This drops whatever turning the last showing left behind.
    Node().SetLocalRotation(Euler(0, defaultRotationY, 0));
    camera->SetEnabled(true);
}

void HeroAvatarCameraController::Hide() {
    camera->SetEnabled(false);
}

REFLECT(HeroAvatarCameraController, Component) {
    FIELDS(YOffset);
}
