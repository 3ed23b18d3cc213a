#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"

namespace engine {

class Camera;

/// Pixels in memory, the top row first.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;

    /// Counts from the bottom left, like the screen. Throws outside the picture.
    Color32 At(int x, int y) const;
    /// Throws when the file cannot be written.
    void SavePng(const std::string& path) const;
};

/// Turns the scenes and the overlay into pixels. Nothing here runs unless it is asked to. Without a window
/// the first call makes a hidden surface, which needs no display; it throws when even that fails.
namespace Drawing {

inline constexpr int QualityLevels = 3;

/// 0 is plain, 1 adds shadows and smooth edges, and 2 makes the shadows finer. Other levels are clamped.
void SetQualityLevel(int level);
int QualityLevel();

/// Draws the frame into the window.
void DrawFrame();
/// The frame as the player sees it now, at the size of the screen.
Picture CaptureScreen();
/// What one camera sees, without the overlay, at the size of its target or else of the screen.
Picture Capture(const Camera& camera);

} // namespace Drawing

} // namespace engine
