#pragma once

#include <map>
#include <tuple>

#include "engine/render/gpu.h"

namespace engine {

/// Makes textures of sprites as they are needed, at the size they are needed, and forgets those out of use.
/// Each function gives the name of a texture, which is good for this frame, or 0 for a plain colour.
class TextureStore {
public:
    unsigned Find(const SpriteImage& image);
    unsigned Find(const WorldImage& image);
    /// The glyph atlas as it is now.
    unsigned Glyphs();
    /// Clear in the middle and white toward the edges.
    unsigned Vignette();

    void EndFrame();

private:
    struct Entry {
        gpu::Handle texture;
        int lastUse = 0;
    };

    unsigned Rasterised(const Sprite& sprite, int longerSide, gpu::Sampling sampling);

    /// By the sprite's instance id and the pixels along its longer side.
    std::map<std::tuple<int, int, gpu::Sampling>, Entry> sprites;
    gpu::Handle glyphs;
    gpu::Handle softDot;
    gpu::Handle vignette;
    int frame = 0;
};

} // namespace engine
