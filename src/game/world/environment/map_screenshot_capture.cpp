/*
 * Renders what the component's camera sees into a target of its own size, writes the picture as a
 * PNG, and then works out where two opposite corners of the view meet the ground. The camera is
 * pointed at the target only for the capture. The corners are kept as texts of the form "x , 0 ,
 * z".
 */
#include "game/world/environment/map_screenshot_capture.h"

#include <filesystem>

#include "engine/base/application.h"
#include "engine/camera/camera.h"
#include "engine/content/reflect.h"
#include "engine/render/render_target.h"

namespace {

/// The wall clock in units of 100 ns since the year 1.
std::int64_t ClockTicks() {
    constexpr std::int64_t TicksAtUnixEpoch = 621'355'968'000'000'000;
    // Seconds times 1e7 gives units of 100 ns, so pictures taken at different moments get
    // different file names.
    return TicksAtUnixEpoch + static_cast<std::int64_t>(Time::UnixSeconds() * 1e7);
}

void Save(const Picture& picture) {
    const std::filesystem::path folder = std::filesystem::path(Application::Settings().saveDir) / "截屏";
    std::filesystem::create_directories(folder);
    const std::string path = folder / (ToText(ClockTicks()) + ".png");
    picture.SavePng(path);
    Log::Error(path);
}

/// Where the ray meets the plane y = 0, as a text.
std::optional<std::string> GroundPointOf(const Ray& ray) {
    // A level ray never meets the ground, and the division below would be by zero.
    if (Approximately(ray.direction.y, 0)) return {};
    const float distance = -ray.origin.y / ray.direction.y;
    // From a height of 10, a direction with y = -0.5 gives a distance of 20. With y = 0.5 it gives
    // -20: the ground lies behind the ray.
    if (distance <= 0) return {};
    const Vec3 point = ray.PointAt(distance);
    return ToText(point.x) + " , 0 , " + ToText(point.z);
}

} // namespace

Ref<Camera> MapScreenshotCapture::thisCamera() {
    if (!camera) camera = GetComponent<Camera>();
    return camera;
}

void MapScreenshotCapture::TakeAPhotoAndSave() {
    mRender = RenderTarget::Create(ResolutionX, ResolutionY);
    thisCamera()->target = mRender;
    if (camera->Enabled()) mTexture = Drawing::Capture(*camera);
    if (!mTexture.pixels.empty()) Save(mTexture);
    // The camera lets go of the target before it is destroyed, so it is not left rendering into a
    // dead one.
    camera->target = {};
    Destroy(mRender);
    NoteCorners();
}

void MapScreenshotCapture::NoteCorners() {
    // A corner whose ray misses the ground keeps its former text.
    if (const auto corner = GroundPointOf(camera->ViewportPointToRay({0, 1}))) {
        FirstTileUpperLeftConner = *corner;
    }
    Log::Info("second point");
    if (const auto corner = GroundPointOf(camera->ViewportPointToRay({1, 0}))) {
        Log::Info("second point");
        LastTileDownRightConner = *corner;
    }
}

REFLECT(MapScreenshotCapture, Component) {
    FIELDS(ResolutionX, ResolutionY, Depth);
    METHODS(TakeAPhotoAndSave);
}
