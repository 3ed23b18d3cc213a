#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {

class RenderTarget;

/// How much of the world a camera takes in.
struct Lens {
    /// From the bottom edge to the top edge, in degrees.
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    /// Half the height of a view without perspective, in metres; 0 for a view with perspective.
    float orthographicSize = 0;

    bool IsOrthographic() const { return orthographicSize > 0; }
};

/// Looks along its object's +Z, whatever the object's scale, and is drawn while it is enabled.
///
/// A viewport point runs from (0, 0) at the bottom left to (1, 1), and a screen point is the same in pixels.
/// The z of both is the depth in metres in front of the camera, negative behind it.
class Camera : public Component {
public:
    /// The oldest running camera that is marked as main; empty when there is none.
    static Ref<Camera> Main();
    /// The cameras that are active and enabled, oldest first.
    static const List<Ref<Camera>>& Running();

    /// The size of what it draws on: its target, or else the screen.
    Vec2 PixelSize() const;
    float Aspect() const;

    /// World space to the camera's own, in which +Z is ahead.
    Mat4 ViewMatrix() const;
    /// The camera's space to OpenGL's clip space. Space is left-handed, so mind the winding of triangles.
    Mat4 ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }
    Mat4 ProjectionMatrix(float aspect) const;

    Vec3 WorldToViewportPoint(Vec3 point) const;
    Vec3 ViewportToWorldPoint(Vec3 point) const;
    Vec3 ViewportToScreenPoint(Vec3 point) const;
    Vec3 ScreenToViewportPoint(Vec3 point) const;
    Vec3 WorldToScreenPoint(Vec3 point) const { return ViewportToScreenPoint(WorldToViewportPoint(point)); }
    Vec3 ScreenToWorldPoint(Vec3 point) const { return ViewportToWorldPoint(ScreenToViewportPoint(point)); }

    /// Both start on the near plane and have a direction of length 1.
    Ray ViewportPointToRay(Vec2 point) const;
    Ray ScreenPointToRay(Vec2 point) const { return ViewportPointToRay(point / PixelSize()); }

    void OnEnable() override;
    void OnDisable() override;

    bool isMain = false;
    Lens lens;
    /// The layers it draws.
    LayerMask cullingMask = LayerMask::Everything();
    Color clearColor{0.55f, 0.75f, 0.9f, 1};
    /// The image it draws into; empty for the screen.
    Ref<RenderTarget> target;

private:
    /// Half the width and height of what is seen at that depth.
    Vec2 HalfExtentAt(float depth) const;
};

} // namespace engine
