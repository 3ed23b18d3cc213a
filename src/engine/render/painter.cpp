/*
 * Draws cameras into framebuffers, then lays full-screen tints and the overlay over the screen as
 * flat triangles. PaintScreen gathers the overlay first, because its items decide which target
 * cameras are drawn at all. All passes share one batch, one triangle stream and one set of
 * shaders, so each pass must have its own triangles uploaded and must reset `featuresInUse` before
 * it draws. The scissor is off between passes, and whoever sets it turns it off again.
 */
#include "engine/render/painter.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <numeric>

#include "engine/base/application.h"
#include "engine/camera/camera.h"
#include "engine/render/render_target.h"

namespace engine {

namespace {

struct QualitySettings {
    int shadowMapSize;
    int samples;
};

constexpr std::array<QualitySettings, Drawing::QualityLevels> Qualities{{{0, 0}, {1024, 4}, {2048, 4}}};

/// Larger pictures would take too much memory with several samples, and hardly need them.
constexpr int MostMultisampledPixels = 2560 * 1600;
constexpr std::size_t MostMultisampledSizes = 4;

// Replaces the framebuffer, and so loses its picture, only when the rounded size differs. A size
// that rounds to zero becomes one pixel.
void Resize(gpu::Framebuffer& frame, Vec2 size) {
    const int width = std::max(RoundToInt(size.x), 1);
    const int height = std::max(RoundToInt(size.y), 1);
    if (!frame.HasSize(width, height)) frame = gpu::Framebuffer::WithColor(width, height);
}

// The main camera wins unless it draws into a target. Then the first running camera without a
// target takes its place, and with none the screen is cleared to black.
Ref<Camera> ScreenCamera() {
    if (const Ref<Camera> main = Camera::Main(); main && !main->target) return main;
    for (const Ref<Camera>& camera : Camera::Running()) {
        if (!camera->target) return camera;
    }
    return {};
}

void SetEnabled(GLenum capability, bool enabled) {
    enabled ? glEnable(capability) : glDisable(capability);
}

void Clip(const std::optional<Rect>& clip) {
    SetEnabled(GL_SCISSOR_TEST, clip.has_value());
    if (!clip) return;
    constexpr float Limit = 1 << 15;
    // Clamped before rounding, so that huge limits still fit an int. A clip from x = -10 to 20.4
    // starts at 0 and is 20 wide; one that lies wholly to the left gets width 0, as glScissor
    // takes no negative size.
    const auto pixel = [](float at) { return RoundToInt(Clamp(at, 0, Limit)); };
    const int left = pixel(clip->min.x), bottom = pixel(clip->min.y);
    glScissor(left, bottom, std::max(pixel(clip->max.x) - left, 0), std::max(pixel(clip->max.y) - bottom, 0));
}

PaintedVertex FlatVertex(Vec2 position, Vec2 uv, Color color) {
    // Colour is multiplied by alpha here because the blend function adds the source as it stands:
    // white at alpha 0.5 is stored as 0.5 in all four channels.
    const Color32 bytes = ToColor32((color * color.a).WithAlpha(color.a));
    return {{position, 0}, uv, bytes, bytes};
}

} // namespace

const gpu::Framebuffer& Painter::PaintScreen() {
    overlay.Clear();
    Overlay::OnPaint().Raise(overlay);
    PaintTargets();

    const Vec2 size = Application::ScreenSize();
    Resize(screen, size);
    if (const Ref<Camera> camera = ScreenCamera()) {
        PaintCamera(*camera, screen);
        PaintVolumes(size);
    } else {
        screen.Clear(Colors::Black);
    }
    PaintOverlay(size);
    textures.EndFrame();
    return screen;
}

Picture Painter::Photograph(const Camera& camera) {
    gpu::Framebuffer film;
    Resize(film, camera.PixelSize());
    PaintCamera(camera, film);
    return film.Read();
}

void Painter::PaintTargets() {
    // Keys are set when they are inserted, so one that now tests empty had a target that is gone,
    // and its framebuffer goes too.
    std::erase_if(targets, [](const auto& entry) { return !entry.first; });
    for (const Ref<Camera>& camera : Camera::Running()) {
        const auto showsTarget = [&](const Overlay::Item& item) {
            const auto* shown = std::get_if<Ref<RenderTarget>>(&item.image);
            return shown && *shown == camera->target;
        };
        // A camera whose target no overlay item shows is not drawn in this frame.
        if (!camera->target || std::ranges::none_of(overlay.Items(), showsTarget)) continue;
        Resize(targets[camera->target], camera->PixelSize());
        PaintCamera(*camera, targets[camera->target]);
    }
}

void Painter::PaintCamera(const Camera& camera, const gpu::Framebuffer& frame) {
    const QualitySettings& quality = Qualities[Drawing::QualityLevel()];
    batch.Collect(camera, quality.shadowMapSize);
    // The shadow pass and the colour pass both draw index ranges out of this one upload.
    stream.Upload(batch.Vertices(), batch.Indices());
    if (batch.WorldToShadowClip()) PaintShadows(quality.shadowMapSize);

    const gpu::Framebuffer* canvas = &frame;
    // A picture of 1920 x 1080 is within the limit, while one of 3840 x 2160 has about twice the
    // allowed pixels and is drawn straight into the frame.
    if (quality.samples > 0 && frame.Width() * frame.Height() <= MostMultisampledPixels) {
        // Changing sizes would otherwise pile up framebuffers. Clearing must come before the
        // reference below is taken, or that would be left dangling.
        if (multisampled.size() > MostMultisampledSizes) multisampled.clear();
        gpu::Framebuffer& fine = multisampled[{frame.Width(), frame.Height()}];
        // A width of 0 marks an entry that the map has only just made.
        if (fine.Width() == 0)
            fine = gpu::Framebuffer::WithColor(frame.Width(), frame.Height(), quality.samples);
        canvas = &fine;
    }

    const Color behind = Atmosphere::Exists() ? Atmosphere::Current().fogColor : camera.clearColor;
    // A camera with a target keeps the alpha of its clear colour, so the overlay can show through
    // its empty parts. Others get an opaque background, in the fog's colour when there is an
    // atmosphere.
    canvas->Clear(camera.target ? camera.clearColor : behind.WithAlpha(1));
    PaintRuns(camera);
    if (canvas != &frame) canvas->CopyTo(frame);
    // Volumes and overlay are drawn next without binding anything, and must land in the frame
    // rather than in the multisampled canvas.
    frame.Bind();
}

void Painter::PaintShadows(int mapSize) {
    if (!shadowMap.HasSize(mapSize, mapSize)) shadowMap = gpu::Framebuffer::ForShadows(mapSize);
    // Comes before the scissor is set, since that holds in clears as well and the rim would keep
    // old contents.
    shadowMap.Clear(Colors::Clear);
    // The rim stays empty, and is what everything beyond the map reads: no shadow.
    Clip(Rect{Vec2(1), Vec2(static_cast<float>(mapSize - 1))});
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    // Pushed back by more than the filter reaches, a face does not shade itself.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.5f, 2048);

    // The shader in use still holds the view of an earlier pass. Without this, Use would find the
    // same features and keep that view.
    featuresInUse.reset();
    Use(0, 0, {.toClip = *batch.WorldToShadowClip()});
    stream.Draw(batch.ShadowCasters().firstIndex, batch.ShadowCasters().indexCount);

    glDisable(GL_POLYGON_OFFSET_FILL);
    Clip({});
    glActiveTexture(GL_TEXTURE0 + gpu::Shader::ShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap.Texture());
    // Use binds images to whichever unit is active, and would replace the shadow map if its unit
    // stayed so.
    glActiveTexture(GL_TEXTURE0 + gpu::Shader::ImageUnit);
}

void Painter::PaintRuns(const Camera& camera) {
    const Air& air = Atmosphere::Current();
    // The fog's end is kept at least 0.01 past its start, so that its range is never empty or
    // reversed: 50 and 50 become 50 and 50.01. Without shadows the identity matrix only fills the
    // field, as the Shadowed feature is then off.
    const gpu::Shader::View view{
        .toClip = batch.WorldToClip(),
        .toShadowClip = batch.WorldToShadowClip().value_or(Mat4()),
        .shadowTexel = 1 / static_cast<float>(std::max(shadowMap.Width(), 1)),
        .fogColor = air.fogColor,
        .fogStart = air.fogStart,
        .fogEnd = std::max(air.fogEnd, air.fogStart + 0.01f),
    };
    const unsigned fog = camera.lens.IsOrthographic() ? 0u : gpu::Shader::Fogged;
    const unsigned shadows = batch.WorldToShadowClip() ? gpu::Shader::Shadowed : 0u;

    featuresInUse.reset();
    glDepthFunc(GL_LEQUAL);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const WorldBatch::Run& run : batch.Runs()) {
        const bool isOpaque = run.pass == WorldBatch::Pass::Opaque;
        // See-through runs are hidden by solid things in front but write no depth, so they do not
        // hide one another. Runs on top ignore depth altogether. This leaves their order to the
        // batch, whose runs are drawn as they come.
        SetEnabled(GL_DEPTH_TEST, run.pass != WorldBatch::Pass::OnTop);
        SetEnabled(GL_BLEND, !isOpaque);
        glDepthMask(isOpaque);
        Use(fog | (run.lit ? shadows : 0), textures.Find(run.image), view);
        stream.Draw(run.firstIndex, run.indexCount);
    }
}

void Painter::PaintVolumes(Vec2 size) {
    std::vector<PaintedVertex> vertices;
    std::vector<FlatRun> runs;
    const auto cover = [&](Color color, float weight, unsigned texture) {
        color.a *= Clamp01(weight);
        if (color.a <= 0) return;
        // One triangle that is large enough to hold the screen.
        runs.push_back({.texture = texture, .firstIndex = vertices.size(), .indexCount = 3});
        // On a screen of 1920 x 1080 the corners are (0, 0), (0, 2160) and (3840, 0). The long
        // edge just passes through the screen's top right, where the texture coordinates reach (1,
        // 1).
        for (const Vec2 uv : {Vec2(0, 0), Vec2(0, 2), Vec2(2, 0)})
            vertices.push_back(FlatVertex(uv * size, uv, color));
    };
    for (const Ref<PostVolume>& volume : PostVolume::Showing()) {
        cover(volume->tint, volume->weight, 0);
        cover(volume->vignette, volume->weight, textures.Vignette());
    }
    PaintFlat(vertices, runs, size);
}

void Painter::PaintOverlay(Vec2 size) {
    std::vector<PaintedVertex> vertices;
    std::vector<FlatRun> runs;
    for (const Overlay::Item& item : overlay.Items()) {
        const unsigned texture = TextureOf(item.image);
        // To Use, texture 0 means plain colour, so a target without a picture would show as a
        // solid patch. For a sprite that is a valid result.
        if (!texture && std::holds_alternative<Ref<RenderTarget>>(item.image)) continue;

        // Only neighbours are joined, which keeps the order back to front: textures 5, 5, 7, 5
        // make three runs.
        if (runs.empty() || runs.back().texture != texture || runs.back().grey != item.paint.grey ||
            runs.back().clip != item.clip) {
            runs.push_back({texture, item.paint.grey, item.clip, vertices.size()});
        }
        runs.back().indexCount += item.vertexCount;
        for (const OverlayVertex& vertex :
             std::span(overlay.Vertices()).subspan(item.firstVertex, item.vertexCount)) {
            vertices.push_back(FlatVertex(vertex.position, vertex.uv, item.paint.tint));
        }
    }
    PaintFlat(vertices, runs, size);
}

void Painter::PaintFlat(std::span<const PaintedVertex> vertices, std::span<const FlatRun> runs, Vec2 size) {
    if (runs.empty()) return;
    std::vector<std::uint32_t> indices(vertices.size());
    // Indices simply count up, so a run's first vertex and vertex count serve as its index range
    // too.
    std::iota(indices.begin(), indices.end(), 0);
    stream.Upload(vertices, indices);

    const gpu::Shader::View view{.toClip = glm::ortho(0.f, size.x, 0.f, size.y)};
    featuresInUse.reset();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const FlatRun& run : runs) {
        Clip(run.clip);
        Use(run.grey ? gpu::Shader::Grey : 0u, run.texture, view);
        stream.Draw(run.firstIndex, run.indexCount);
    }
    Clip({});
}

unsigned Painter::TextureOf(const OverlayImage& image) {
    if (const auto* sprite = std::get_if<SpriteImage>(&image)) return textures.Find(*sprite);
    if (std::holds_alternative<GlyphImage>(image)) return textures.Glyphs();
    // Looked up with find, as the subscript would add an empty framebuffer for a target that was
    // never drawn.
    const auto drawn = targets.find(std::get<Ref<RenderTarget>>(image));
    return drawn == targets.end() ? 0 : drawn->second.Texture();
}

void Painter::Use(unsigned features, unsigned texture, const gpu::Shader::View& view) {
    if (texture) {
        features |= gpu::Shader::Textured;
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    // The texture above is bound even when the shader stays. The view is not compared, so a caller
    // with a new one must reset `featuresInUse` first.
    if (features == featuresInUse) return;
    // The shader for a combination of features is made when first needed and kept for later.
    shaders.try_emplace(features, features).first->second.Use(view);
    featuresInUse = features;
}

} // namespace engine
