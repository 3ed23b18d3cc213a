#pragma once

#include <map>
#include <memory>
#include <unordered_map>

#include "engine/platform/window.h"
#include "engine/render/texture_store.h"

namespace engine {

/// Draws cameras and the overlay with OpenGL, and keeps all that lives on the graphics card.
class Painter {
public:
    /// Draws the main camera and the overlay, and before them the cameras whose targets the overlay shows.
    const gpu::Framebuffer& PaintScreen();
    Picture Photograph(const Camera& camera);

private:
    /// Overlay triangles that are drawn in one call.
    struct FlatRun {
        unsigned texture = 0;
        bool grey = false;
        std::optional<Rect> clip;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
    };

    void PaintTargets();
    void PaintCamera(const Camera& camera, const gpu::Framebuffer& frame);
    void PaintShadows(int mapSize);
    void PaintRuns(const Camera& camera);
    void PaintVolumes(Vec2 size);
    void PaintOverlay(Vec2 size);
    void PaintFlat(std::span<const PaintedVertex> vertices, std::span<const FlatRun> runs, Vec2 size);

    unsigned TextureOf(const OverlayImage& image);
    void Use(unsigned features, unsigned texture, const gpu::Shader::View& view);

    /// Comes first, since all else needs a context.
    std::unique_ptr<Window> hiddenWindow = Window::Exists() ? nullptr : Window::OpenHidden();

    WorldBatch batch;
    Overlay overlay;
    TextureStore textures;
    gpu::TriangleStream stream;
    std::map<unsigned, gpu::Shader> shaders;
    /// The features of the shader in use, when it has this pass's view.
    std::optional<unsigned> featuresInUse;

    gpu::Framebuffer screen;
    gpu::Framebuffer shadowMap;
    /// By width and height.
    std::map<std::pair<int, int>, gpu::Framebuffer> multisampled;
    std::unordered_map<Ref<RenderTarget>, gpu::Framebuffer> targets;
};

} // namespace engine
