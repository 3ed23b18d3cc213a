#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/lighting.h"
#include "engine/render/overlay.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

class Camera;
struct Geometry;

/// The smallest box round a box that has been posed.
Bounds PosedBounds(const Bounds& local, const Mat4& pose);

/// A vertex as the graphics card gets it. Its colours are already multiplied by their opacity.
struct PaintedVertex {
    Vec3 position;
    Vec2 uv;
    Color32 inShade;
    Color32 inSun;
};

/// What is laid over triangles.
struct WorldImage {
    enum class Kind { Plain, Sprite, TiledSprite, SoftDot, Glyphs };

    Kind kind = Kind::Plain;
    Ref<Sprite> sprite;

    static WorldImage SpriteOrDot(Ref<Sprite> sprite) {
        return {sprite ? Kind::Sprite : Kind::SoftDot, sprite};
    }
    bool operator==(const WorldImage&) const = default;
};

/// Everything one camera sees, as one list of lit vertices in world space and a few runs of triangles.
///
/// Posing, lighting and culling are all done here and not in shaders. Models are small and mostly out of
/// sight, and a software driver pays dearly for each call and each triangle, so this is the cheaper way.
class WorldBatch {
public:
    /// The colouring of a solid.
    struct Paint {
        Color color;
        float glow = 0;
        bool castsShadow = false;
    };

    struct SheetVertex {
        Vec3 position;
        Vec2 uv;
        Color color;
    };

    /// The colouring of a sheet.
    struct Brush {
        Ref<Material> material;
        /// When plain, the material's texture is used.
        WorldImage image;
        bool additive = false;
        /// Takes the light and the shadows that level ground would.
        bool litAsGround = false;
    };

    /// Half the width and half the height of a flat thing.
    struct Axes {
        Vec3 right;
        Vec3 up;
    };

    enum class Pass { Opaque, SeeThrough, OnTop };

    /// Triangles that are drawn in one call.
    struct Run {
        Pass pass = Pass::Opaque;
        WorldImage image;
        bool lit = false;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
    };

    /// Starts afresh with what the camera sees. A shadow map size of 0 means no shadows.
    void Collect(const Camera& camera, int shadowMapSize);

    // For renderers

    bool Sees(const Bounds& bounds) const;
    /// Whether something there can cast a shadow into the picture.
    bool IsShadedBy(const Bounds& bounds) const;
    /// The unit vector from a point toward the viewer.
    Vec3 TowardViewer(Vec3 point) const;
    /// The axes of a flat thing of 2 x 2 on an object.
    Axes AxesOf(const SceneObject& object, Facing facing) const;
    Axes ViewAxes() const { return viewAxes; }

    void AddSolid(const Geometry& geometry, Mat4 pose, Ref<Material> material, Paint paint);
    /// Sheets are see-through, show both sides and cast no shadow.
    void AddSheet(std::span<const SheetVertex> corners, std::span<const std::uint32_t> triangles,
                  Brush brush);
    void AddQuad(Vec3 center, Axes axes, Color color, const Brush& brush, Rect uv = Overlay::WholeImage);

    // The result

    const std::vector<PaintedVertex>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    /// In the order of drawing.
    const std::vector<Run>& Runs() const { return runs; }
    /// The triangles that block the sun.
    const Run& ShadowCasters() const { return shadowCasters; }
    const Mat4& WorldToClip() const { return worldToClip; }
    /// Empty when there are no shadows.
    const std::optional<Mat4>& WorldToShadowClip() const { return worldToShadowClip; }

private:
    /// A material with its named values looked up.
    struct Surface {
        Color tint;
        Color emission;
        Vec2 uvScale;
        Vec2 uvOffset;
    };

    /// The light that a face gets without the sun and with it.
    struct Lighting {
        Vec3 inShade{1};
        Vec3 inSun{1};
    };

    /// A run before sorting.
    struct Piece {
        Run run;
        int order = 0;
        float depth = 0;
    };

    void SetView(const Camera& camera);
    void SetLight();
    void FitShadows(const Camera& camera, int mapSize);
    const Surface& SurfaceOf(const Ref<Material>& material);
    Lighting LightOn(Vec3 normal) const;
    float DepthOf(Vec3 point) const { return Dot(point - eye, forward); }
    void PaintVertices(const Geometry& geometry, const Mat4& pose, const Material& material, Color color,
                       Color emitted);
    void AddPiece(Pass pass, const WorldImage& image, bool lit, std::size_t firstIndex, float depth);
    void SortIntoRuns();

    Mat4 worldToClip;
    std::array<Vec4, 6> viewPlanes;
    Vec3 eye;
    Vec3 forward;
    Axes viewAxes;
    bool hasPerspective = true;

    Vec3 towardSun;
    Vec3 sunLight;
    float sunStrength = 0;
    Vec3 skyLight;
    Vec3 groundLight;
    std::optional<Mat4> worldToShadowClip;

    /// Of the renderer that is adding its triangles.
    Vec3 origin;
    int order = 0;

    std::unordered_map<Ref<Material>, Surface> surfaces;
    std::vector<Piece> pieces;
    std::vector<std::uint32_t> pieceIndices;
    std::vector<std::uint32_t> shadowIndices;

    std::vector<PaintedVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Run> runs;
    Run shadowCasters;
};

} // namespace engine
