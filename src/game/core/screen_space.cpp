/*
 * Converts between world and screen positions, keeps markers inside the screen, fits UI elements
 * to it and fetches sprites from atlases. The world helpers go through the main camera and give
 * false or the origin when there is none. The fitting functions first find the CanvasScaler on the
 * element's root, then scale by how the canvas compares with its reference resolution.
 */
#include "engine/base/application.h"
#include "engine/camera/camera.h"
#include "engine/content/content.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "game/core/layer_mgr.h"
#include "game/core/world_space.h"

namespace Utility {

namespace {

/// Closer than this to the vertical, in pixels, a line has no usable slope.
constexpr float NearlyVertical = 0.01f;
constexpr float DragRayLength = 999;

/// Where the line from the screen's centre leaves the screen, moved in to keep `radius` from every edge.
Vec2 EdgePoint(Vec2 direction, float radius) {
    const Vec2 screen = Application::ScreenSize();
    // The radius must stay below half of the shorter side, or the lower and upper bounds used
    // below would cross.
    const Vec2 highest = screen - radius;
    // Also keeps a zero x out of the division that follows.
    if (std::abs(direction.x) <= NearlyVertical) return {screen.x / 2, direction.y >= 0 ? highest.y : radius};

    // Treats the ray as y = slope * x + atLeft and tests the side it heads for. On 1920 x 1080
    // with radius 50, direction (1000, 100) gives slope 0.1, atLeft 444 and atSide 636, so the
    // point is (1870, 636). Direction (100, 400) gives atSide 4380, above the screen, so x is
    // solved at the top edge: (1080 + 3300) / 4 = 1095, and the point is (1095, 1030).
    const float slope = direction.y / direction.x;
    const float atLeft = screen.y / 2 - slope * screen.x / 2;
    const bool toRight = direction.x > 0;
    const float atSide = toRight ? slope * screen.x + atLeft : atLeft;
    // The slope cannot be 0 in this branch or the next: a level line meets the side at half the
    // height.
    if (atSide < 0) return {Clamp(-atLeft / slope, radius, highest.x), radius};
    if (atSide > screen.y) return {Clamp((screen.y - atLeft) / slope, radius, highest.x), highest.y};
    return {toRight ? highest.x : radius, Clamp(atSide, radius, highest.y)};
}

Ref<CanvasScaler> ScalerAbove(const SceneObject& element) {
    // Looks at the root alone; a scaler further down the hierarchy is not found.
    const Ref<CanvasScaler> scaler = element.Root()->GetComponent<CanvasScaler>();
    if (!scaler) Log::Error("ScaleRectTransformAdaptScreen 只能用于UI");
    return scaler;
}

void FitScreen(SceneObject& element, const CanvasScaler& scaler, AdaptType type) {
    // Dividing by the scaler's world scale turns pixels into canvas units. A 2400 x 1080 screen at
    // scale 1.5 is 1600 x 720 units, which against a 1280 x 720 reference gives the factors 1.25
    // and 1.
    const Vec2 factors =
        Application::ScreenSize() / Vec2(scaler.Node().WorldScale()) / scaler.referenceResolution;
    if (type == AdaptType::width) {
        element.SetLocalScale(Vec3(factors.x));
    } else if (type == AdaptType::height) {
        element.SetPosition(scaler.Position());
        element.SetLocalScale(Vec3(factors.y));
    }
}

} // namespace

bool PosInScreen(Vec3 worldPoint) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return false;
    const Vec3 point = camera->WorldToViewportPoint(worldPoint);
    return point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y <= 1;
}

bool ScreenPosInScreen(Vec2 screenPoint, Vec2 offset) {
    // The offset widens the screen on both sides: at width 1920 and offset 50, x may run from -50
    // to 1970. A negative offset narrows it.
    const Vec2 highest = Application::ScreenSize() + offset;
    return screenPoint.x >= -offset.x && screenPoint.x <= highest.x && screenPoint.y >= -offset.y &&
           screenPoint.y <= highest.y;
}

bool WorldPosInScreen(Vec2 point, Vec2 offset) {
    const Ref<Camera> camera = Camera::Main();
    return camera && ScreenPosInScreen(camera->WorldToScreenPoint({point, 0}), offset);
}

// Returns whether the point had to be moved. One inside the screen comes back unchanged and
// unrotated; one on the border or beyond goes to the edge, with a rotation whose up axis points
// from the centre towards it.
bool ClaimPosInScreen_Safe(Vec3 screenPoint, float radius, Vec3& position, Quat& rotation) {
    const Vec2 screen = Application::ScreenSize();
    if (screenPoint.x > 0 && screenPoint.x < screen.x && screenPoint.y > 0 && screenPoint.y < screen.y) {
        position = screenPoint;
        rotation = {};
        return false;
    }
    const Vec2 direction = Vec2(screenPoint) - screen / 2.f;
    rotation = LookRotation(Axis::Forward, {Normalize(direction), 0});
    position = {EdgePoint(direction, radius), 0};
    return true;
}

Vec2 ClaimPosInScreen(Vec3 screenPoint, float offset) {
    const Vec2 screen = Application::ScreenSize();
    const float x = Clamp(screenPoint.x, offset, screen.x - offset);
    // A negative z means the point lies behind the camera, where the projection is mirrored. So x
    // is flipped, 1500 becoming 420 at width 1920, and y goes to the bottom edge.
    if (screenPoint.z < 0) return {screen.x - x, offset};
    return {x, Clamp(screenPoint.y, offset, screen.y - offset)};
}

Vec3 dragpos2worldpos(Vec2 dragPoint) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return {};
    const auto hit = Physics::Raycast(camera->ScreenPointToRay(dragPoint), DragRayLength,
                                      LayerMgr::Combine({LayerMgr::map_static()}));
    // A miss gives the origin, which a caller cannot tell from a hit there.
    return hit ? hit->point : Vec3();
}

void ScaleRectTransformAdaptScreen(Ref<SceneObject> element, AdaptType type) {
    // The element is dereferenced at once, so it must not be empty. Without a scaler it keeps its
    // scale.
    if (const Ref<CanvasScaler> scaler = ScalerAbove(*element)) FitScreen(*element, *scaler, type);
}

void RectTransformAdaptScreen_SameRatioScale(Ref<SceneObject> element) {
    if (const Ref<CanvasScaler> scaler = ScalerAbove(*element)) {
        FitScreen(*element, *scaler, scaler->Match() > 0.5f ? AdaptType::width : AdaptType::height);
    }
}

Ref<Sprite> GetSprite(std::string_view atlasName, std::string_view spriteName) {
    const Ref<SpriteAtlas> atlas = Content::Load<SpriteAtlas>(atlasName);
    return atlas ? atlas->GetSprite(spriteName) : nullptr;
}

Ref<Sprite> GetUISprite(std::string_view spriteName) {
    return GetSprite("UIAtlas", spriteName);
}

} // namespace Utility
