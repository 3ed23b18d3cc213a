#pragma once

// Thin owners of OpenGL objects. All need a current context, also to be destroyed.

#include <cstdint>
#include <span>

#include "engine/render/drawing.h"
#include "engine/render/world_batch.h"

namespace engine::gpu {

/// The name of an OpenGL object, which it deletes with itself.
class Handle {
public:
    using Deleter = void (*)(int count, const unsigned* names);

    Handle() = default;
    Handle(void (*generate)(int count, unsigned* names), Deleter deleteNames);
    Handle(unsigned existing, Deleter deleteNames) : name(existing), deleter(deleteNames) {}
    Handle(Handle&& other) noexcept : name(std::exchange(other.name, 0)), deleter(other.deleter) {}
    Handle& operator=(Handle other) noexcept;
    ~Handle();

    operator unsigned() const { return name; }

private:
    unsigned name = 0;
    Deleter deleter = nullptr;
};

enum class Sampling { Clamped, Mipmapped, Tiled };

/// The pixels are premultiplied, the bottom row first.
Handle MakeTexture(int width, int height, const Color32* pixels, Sampling sampling);
/// A square texture of one byte for each pixel, which reads as white of that opacity.
Handle MakeCoverageTexture(int size, const std::uint8_t* pixels);
void UpdateCoverageRows(unsigned texture, int size, int firstRow, int rowCount, const std::uint8_t* pixels);

/// Something to draw on.
class Framebuffer {
public:
    Framebuffer() = default;
    /// With 0 samples its colours are a texture. Both throw when the driver cannot make it.
    static Framebuffer WithColor(int width, int height, int samples = 0);
    static Framebuffer ForShadows(int size);

    bool HasSize(int otherWidth, int otherHeight) const {
        return width == otherWidth && height == otherHeight;
    }
    int Width() const { return width; }
    int Height() const { return height; }
    unsigned Texture() const { return texture; }

    /// Makes it what is drawn on.
    void Bind() const;
    void Clear(Color color) const;
    void CopyTo(const Framebuffer& other) const { CopyTo(other.frame); }
    void CopyToWindow() const { CopyTo(0); }
    Picture Read() const;

private:
    Framebuffer(int pixelsWide, int pixelsHigh);
    void CopyTo(unsigned otherFrame) const;

    int width = 0;
    int height = 0;
    Handle frame;
    Handle texture;
    Handle colorBuffer;
    Handle depthBuffer;
};

/// Vertices and indices that are replaced for each pass.
class TriangleStream {
public:
    TriangleStream();

    void Upload(std::span<const PaintedVertex> vertices, std::span<const std::uint32_t> indices) const;
    void Draw(std::size_t firstIndex, std::size_t indexCount) const;

private:
    Handle layout;
    Handle vertexBuffer;
    Handle indexBuffer;
};

/// The one shader, compiled with only the features that a run of triangles needs.
class Shader {
public:
    enum Feature : unsigned { Textured = 1, Shadowed = 2, Fogged = 4, Grey = 8 };

    /// What holds for a whole pass.
    struct View {
        Mat4 toClip;
        Mat4 toShadowClip;
        float shadowTexel = 0;
        Color fogColor;
        float fogStart = 0;
        float fogEnd = 1;
    };

    static constexpr int ImageUnit = 0;
    static constexpr int ShadowUnit = 1;

    explicit Shader(unsigned features);

    void Use(const View& view) const;

private:
    Handle program;
};

} // namespace engine::gpu
