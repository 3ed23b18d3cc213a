/*
 * Passes each request for pixels to one shared Painter and keeps the quality level beside it. A
 * frame for the window and a capture of the screen are painted by the same call, and differ only
 * in whether the result is copied to the window or read back.
 */
#include "engine/render/drawing.h"

#include <SDL_image.h>

#include <stdexcept>

#include "engine/base/per_run.h"
#include "engine/render/painter.h"

namespace engine {

namespace {
PerRun<int> qualityLevel{1};
PerRun<Painter> painter;
} // namespace

Color32 Picture::At(int x, int y) const {
    if (x < 0 || x >= width || y < 0 || y >= height)
        throw std::out_of_range("the pixel is outside the picture");
    // Rows are stored from the top while y counts from the bottom: in a picture 4 high, y = 0
    // reads row 3.
    return pixels[static_cast<std::size_t>(height - 1 - y) * width + x];
}

void Picture::SavePng(const std::string& path) const {
    // The surface borrows the pixels without copying them, so they must outlive it.
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(pixels.data()), width, height, 32, width * 4,
                                           SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface);
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        throw std::runtime_error("cannot write " + path + ": " + SDL_GetError());
    }
}

void Drawing::SetQualityLevel(int level) {
    *qualityLevel = Clamp(level, 0, QualityLevels - 1);
}

int Drawing::QualityLevel() {
    return *qualityLevel;
}

void Drawing::DrawFrame() {
    painter->PaintScreen().CopyToWindow();
}

Picture Drawing::CaptureScreen() {
    return painter->PaintScreen().Read();
}

Picture Drawing::Capture(const Camera& camera) {
    return painter->Photograph(camera);
}

} // namespace engine
