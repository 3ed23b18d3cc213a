#pragma once

#include <array>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/base/math.h"

namespace engine {

class RenderTarget;
class Sprite;

/// The whole of a sprite at about the size, in pixels, at which it is seen. For a sliced sprite that is its
/// own size times the scale of its borders. An empty sprite is plain white.
struct SpriteImage {
    Ref<Sprite> sprite;
    Vec2 pixelSize;
};

/// The glyph atlas. Its texture coordinates are those of a Glyph, as they stand.
struct GlyphImage {};

using OverlayImage = std::variant<SpriteImage, GlyphImage, Ref<RenderTarget>>;

struct OverlayVertex {
    /// In screen pixels, from the bottom left.
    Vec2 position;
    /// (0, 0) is the bottom left of the image and (1, 1) its top right.
    Vec2 uv;
};

struct OverlayPaint {
    Color tint;
    bool grey = false;
};

/// The flat things drawn over the world in one frame, back to front. It is only a list, and needs no window.
class Overlay {
public:
    /// Bottom left, top left, top right, bottom right.
    using Corners = std::array<Vec2, 4>;
    static constexpr Rect WholeImage{{0, 0}, {1, 1}};

    struct Item {
        OverlayImage image;
        OverlayPaint paint;
        std::optional<Rect> clip;
        /// Its triangles in Vertices.
        int firstVertex = 0;
        int vertexCount = 0;
    };

    /// Raised for each frame that is drawn, and never in a frame that is not. Handlers add what they show.
    static Event<Overlay&>& OnPaint();

    /// What is added from now on shows only inside this rectangle of screen pixels.
    void SetClip(std::optional<Rect> rectangle) { clip = rectangle; }
    std::optional<Rect> Clip() const { return clip; }

    /// Three vertices make a triangle, in either winding.
    void AddTriangles(const OverlayImage& image, std::span<const OverlayVertex> triangles,
                      OverlayPaint paint);
    void AddQuad(const OverlayImage& image, const Corners& corners, OverlayPaint paint, Rect uv = WholeImage);
    void AddRect(const OverlayImage& image, Rect area, OverlayPaint paint, Rect uv = WholeImage);

    /// Keeps the memory: growing anew in each frame costs more than all the painting.
    void Clear();

    const std::vector<Item>& Items() const { return items; }
    const std::vector<OverlayVertex>& Vertices() const { return vertices; }

private:
    std::vector<Item> items;
    std::vector<OverlayVertex> vertices;
    std::optional<Rect> clip;
};

} // namespace engine
