/*
 * Keeps the roster of running cameras and converts points between world, viewport and screen
 * pixels. World and viewport meet in the camera's own space, where HalfExtentAt tells how far the
 * view reaches at a given depth; both directions divide or multiply by that same extent, so they
 * undo each other. Pixel sizes come from the render target or the screen.
 */
#include "engine/camera/camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/base/application.h"
#include "engine/base/per_run.h"
#include "engine/content/reflect.h"
#include "engine/render/render_target.h"
#include "engine/scene/roster.h"

namespace engine {

namespace {

PerRun<Roster<Camera>> running;

/// Keeps the projection of a point beside the camera finite.
constexpr float SmallestDepth = 1e-6f;

} // namespace

Ref<Camera> Camera::Main() {
    for (const Ref<Camera>& camera : Running()) {
        if (camera->isMain) return camera;
    }
    return {};
}

const List<Ref<Camera>>& Camera::Running() {
    return running->Members();
}

void Camera::OnEnable() {
    running->Add(*this);
}

void Camera::OnDisable() {
    running->Remove(*this);
}

Vec2 Camera::PixelSize() const {
    return target ? Vec2(target->width, target->height) : Application::ScreenSize();
}

float Camera::Aspect() const {
    const Vec2 size = PixelSize();
    // A surface without area counts as square, which avoids a division by zero.
    return size.x > 0 && size.y > 0 ? size.x / size.y : 1;
}

Mat4 Camera::ViewMatrix() const {
    const Quat inverse = Inverse(Rotation());
    // The inverse of the pose: the negated position is turned into the camera's axes. The scale is
    // fixed at 1, so the object's own scale has no effect.
    return Compose(inverse * -Position(), inverse, Vec3(1));
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    if (!lens.IsOrthographic()) {
        return glm::perspectiveLH_NO(lens.fieldOfView * DegToRad, aspect, lens.nearClip, lens.farClip);
    }
    const Vec2 half = Vec2(aspect, 1) * lens.orthographicSize;
    return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, lens.nearClip, lens.farClip);
}

Vec2 Camera::HalfExtentAt(float depth) const {
    if (lens.IsOrthographic()) return Vec2(Aspect(), 1) * lens.orthographicSize;
    // A depth just behind the camera becomes positive here too. Other negative depths keep their
    // sign.
    if (std::abs(depth) < SmallestDepth) depth = SmallestDepth;
    // With a field of view of 60 degrees, half the height at depth 10 is 10 * tan(30°), about
    // 5.77.
    return Vec2(Aspect(), 1) * (depth * std::tan(lens.fieldOfView * DegToRad / 2));
}

Vec3 Camera::WorldToViewportPoint(Vec3 point) const {
    const Vec3 seen = Node().InverseTransformDirection(point - Position());
    // Dividing by the extent gives -1 to 1 across the view, and the rest shifts that to 0 to 1.
    // Behind a perspective camera the extent is negative, so such points come out mirrored.
    return {Vec2(seen) / HalfExtentAt(seen.z) * 0.5f + 0.5f, seen.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 point) const {
    const Vec3 seen{(Vec2(point) * 2.f - 1.f) * HalfExtentAt(point.z), point.z};
    return Position() + Node().TransformDirection(seen);
}

Vec3 Camera::ViewportToScreenPoint(Vec3 point) const {
    return {Vec2(point) * PixelSize(), point.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 point) const {
    return {Vec2(point) / PixelSize(), point.z};
}

Ray Camera::ViewportPointToRay(Vec2 point) const {
    const Vec3 origin = ViewportToWorldPoint({point, lens.nearClip});
    if (lens.IsOrthographic()) return {origin, Forward()};
    // The extent at depth 1, with 1 as z, is the direction through that viewport point;
    // perspective rays fan out, while the orthographic ones above run parallel.
    return {origin, Node().TransformDirection(Normalize(Vec3((point * 2.f - 1.f) * HalfExtentAt(1), 1)))};
}

} // namespace engine

REFLECT(engine::Lens) {
    FIELDS(fieldOfView, nearClip, farClip, orthographicSize);
    type.Shorthand("fieldOfView");
}

REFLECT(engine::Camera, engine::Component) {
    FIELDS(isMain, lens, cullingMask, clearColor, target);
}
