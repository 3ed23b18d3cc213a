/*
 * Turns sprites, the glyph atlas and two round fades into textures and keeps them between frames.
 * Both Find functions choose a pixel size and a sampling for a sprite, and Rasterised then returns
 * the stored texture or draws a new one. Each use stamps the entry with the current frame, and
 * EndFrame, which has to run once a frame, drops entries that have gone unused for long. The glyph
 * texture and the fades are made at their first use and kept.
 */
#include "engine/render/texture_store.h"

#include <SDL_image.h>

#include <algorithm>
#include <glm/common.hpp>

#include "engine/render/svg.h"
#include "engine/text/font.h"

namespace engine {

namespace {

constexpr int WorldSpritePixels = 256;
constexpr float FewestPixels = 8;
constexpr float MostPixels = 2048;
/// Sizes are rounded up to one of this many in each doubling, so a sprite that swells is not redrawn all
/// along.
constexpr float SizesPerDoubling = 4;
constexpr int FramesKeptUnused = 600;

// Returns an empty handle when the sprite cannot be drawn. Rasterised stores that too, so the
// error is not logged again at each use.
gpu::Handle Rasterise(const Sprite& sprite, int longerSide, gpu::Sampling sampling) {
    const std::string text = svg::Simplified(sprite.Svg());
    const bool isWide = sprite.Size().x >= sprite.Size().y;
    SDL_RWops* file = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    // Only the longer side is given; SDL_image works out a side of 0 from the picture's
    // proportions. The text must outlive the load, as the file reads straight from its memory.
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        file ? IMG_LoadSizedSVG_RW(file, isWide ? longerSide : 0, isWide ? 0 : longerSide) : nullptr,
        SDL_FreeSurface);
    if (file) SDL_RWclose(file);
    if (!surface) {
        Log::Error("cannot draw the sprite " + sprite.Path() + ": " + SDL_GetError());
        return {};
    }

    std::vector<Color32> pixels;
    pixels.reserve(static_cast<std::size_t>(surface->w) * surface->h);
    // Rows are copied from the bottom up because texture coordinates here grow upward, as in
    // WorldBatch::AddQuad. Stepping by the pitch allows for padding at the end of a row.
    for (std::ptrdiff_t y = surface->h - 1; y >= 0; --y) {
        const auto* row =
            reinterpret_cast<const Color32*>(static_cast<char*>(surface->pixels) + y * surface->pitch);
        for (const Color32 pixel : std::span(row, surface->w)) {
            const auto weighted = [&](int channel) {
                // Colours are multiplied by their opacity: a channel of 200 at an alpha of 128
                // becomes 100.
                return static_cast<std::uint8_t>(channel * pixel.a / 255);
            };
            pixels.push_back({weighted(pixel.r), weighted(pixel.g), weighted(pixel.b), pixel.a});
        }
    }
    return gpu::MakeTexture(surface->w, surface->h, pixels.data(), sampling);
}

/// White that goes from clear to opaque between two distances from the centre, with the edges at distance 1.
gpu::Handle RoundFade(float clearAt, float opaqueAt) {
    constexpr int Size = 64;
    std::vector<Color32> pixels;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // The half moves the sample to the middle of the pixel, so x = 0 lies at -0.984 and
            // not on the edge at -1.
            const float distance = Magnitude((Vec2(x, y) + 0.5f) * (2.f / Size) - 1.f);
            const float opacity = glm::smoothstep(0.f, 1.f, InverseLerp(clearAt, opaqueAt, distance));
            pixels.push_back(ToColor32(Colors::White * opacity));
        }
    }
    return gpu::MakeTexture(Size, Size, pixels.data(), gpu::Sampling::Clamped);
}

} // namespace

unsigned TextureStore::Find(const SpriteImage& image) {
    if (!image.sprite) return 0;
    const Vec2 size = image.sprite->Size();
    // A mirrored image can have a negative size, hence the abs. The larger of the two scales is
    // used, so that neither direction has too few pixels.
    const Vec2 scale = glm::abs(image.pixelSize) / size;
    const float wanted =
        Clamp(std::max(scale.x, scale.y) * std::max(size.x, size.y), FewestPixels, MostPixels);
    // A 100 x 50 sprite shown at 150 x 75 wants 150 pixels. Its log2 is 7.23, which rounds up to
    // 7.25 in quarter steps and gives 152. The clamp above also keeps a size of zero away from the
    // logarithm.
    const float rounded = std::exp2(std::ceil(std::log2(wanted) * SizesPerDoubling) / SizesPerDoubling);
    return Rasterised(*image.sprite, RoundToInt(rounded), gpu::Sampling::Clamped);
}

unsigned TextureStore::Find(const WorldImage& image) {
    switch (image.kind) {
        case WorldImage::Kind::Plain: return 0;
        case WorldImage::Kind::Sprite:
            return Rasterised(*image.sprite, WorldSpritePixels, gpu::Sampling::Mipmapped);
        case WorldImage::Kind::TiledSprite:
            return Rasterised(*image.sprite, WorldSpritePixels, gpu::Sampling::Tiled);
        case WorldImage::Kind::Glyphs: return Glyphs();
        case WorldImage::Kind::SoftDot:
            // The clear distance is the larger one here, so the dot is opaque up to 0.25 and fades
            // out toward the edge.
            if (!softDot) softDot = RoundFade(1, 0.25f);
            return softDot;
    }
    return 0;
}

unsigned TextureStore::Glyphs() {
    // Taken even when the texture is about to be made, since the full upload covers those rows as
    // well.
    const GlyphAtlas::Rows changed = GlyphAtlas::TakeChangedRows();
    const std::uint8_t* pixels = GlyphAtlas::Pixels().data();
    if (!glyphs) {
        glyphs = gpu::MakeCoverageTexture(GlyphAtlas::Size, pixels);
    } else if (changed.count > 0) {
        gpu::UpdateCoverageRows(glyphs, GlyphAtlas::Size, changed.first, changed.count, pixels);
    }
    return glyphs;
}

unsigned TextureStore::Vignette() {
    if (!vignette) vignette = RoundFade(0.55f, 1.4f);
    return vignette;
}

unsigned TextureStore::Rasterised(const Sprite& sprite, int longerSide, gpu::Sampling sampling) {
    const auto [found, isNew] = sprites.try_emplace({sprite.InstanceId(), longerSide, sampling});
    Entry& entry = found->second;
    // Sampling is part of the key, so the same sprite at the same size has separate textures for
    // mipmapped and tiled use.
    if (isNew) entry.texture = Rasterise(sprite, longerSide, sampling);
    entry.lastUse = frame;
    return entry.texture;
}

void TextureStore::EndFrame() {
    ++frame;
    // An entry last used in frame 0 goes when the count reaches 601.
    std::erase_if(sprites,
                  [this](const auto& each) { return frame - each.second.lastUse > FramesKeptUnused; });
}

} // namespace engine
