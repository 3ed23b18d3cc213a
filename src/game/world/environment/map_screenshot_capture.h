#pragma once

#include "engine/render/drawing.h"
#include "game/prelude.h"

namespace engine {
class RenderTarget;
}

/// A developer's tool: it saves a large picture of what its camera sees, as the ground for a map's artwork.
class MapScreenshotCapture final : public Component {
public:
    Ref<Camera> thisCamera();
    /// Writes a PNG into the save folder, and notes where the picture's corners lie on the ground.
    void TakeAPhotoAndSave();

    int ResolutionX = 6144;
    int ResolutionY = 4096;
    std::string FirstTileUpperLeftConner;
    std::string LastTileDownRightConner;
    /// The bits of depth asked for. The renderer always uses its own.
    int Depth = 32;
    Picture mTexture;
    Ref<RenderTarget> mRender;

private:
    void NoteCorners();

    Ref<Camera> camera;
};
