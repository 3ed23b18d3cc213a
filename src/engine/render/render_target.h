#pragma once

#include "engine/scene/data_asset.h"

namespace engine {

/// An image that a camera draws into in place of the screen, and that the UI can show.
class RenderTarget final : public DataAsset {
public:
    static Ref<RenderTarget> Create(int width, int height);

    /// In pixels.
    int width = 256;
    int height = 256;
};

} // namespace engine
