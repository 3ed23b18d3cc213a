#pragma once

#include <memory>
#include <string>

#include "engine/base/color.h"
#include "engine/base/list.h"
#include "engine/base/math.h"
#include "engine/scene/data_asset.h"

namespace engine {

struct Geometry;

/// Each fills a box of 1 x 1 x 1 round its centre, with its axis upright. Disc, Ring and Plane lie flat;
/// Quad stands and faces -Z.
enum class Primitive {
    None,
    Box,
    RoundBox,
    Sphere,
    Dome,
    Capsule,
    Cylinder,
    Cone,
    Pyramid,
    Wedge,
    Roof,
    Gem,
    Rock,
    Torus,
    Disc,
    Ring,
    Plane,
    Quad,
};

/// One posed and coloured primitive of a model.
struct MeshPart {
    Primitive shape = Primitive::None;
    Color color;
    Vec3 size{1};
    Vec3 at;
    Quat turn;
    /// Draws a second one, mirrored in X.
    bool mirror = false;

    /// The corners of a round shape's outline; 0 for the usual number.
    int sides = 0;
    /// The width of the top of a Box or Cylinder, as a fraction of the bottom's.
    float taper = 1;
    /// The hole of a Ring or Torus, as a fraction of its width.
    float hole = 0.8f;
    /// The degrees that a Disc, Ring or Torus covers, centred on +Z.
    float arc = 360;
    /// Picks one of the many forms of a Rock.
    int seed = 0;
    /// Shades a round shape face by face.
    bool faceted = false;

    /// How much of its colour it gives off as light.
    float glow = 0;
    /// Which of the renderer's materials it takes.
    int slot = 0;
    /// In a SkinRenderer, the name of the object that carries it.
    std::string bone;

    /// The triangles of the shape before size and pose. They are made on first use, and shared.
    const Geometry& UnitGeometry() const;

private:
    mutable std::shared_ptr<const Geometry> unitGeometry;
};

/// A model that renderers can share and swap: parts written in the content, or triangles made by code.
class Mesh final : public DataAsset {
public:
    /// A triangle's front is the side from which its corners run clockwise. `uvs` may be empty.
    /// Throws when an index is out of range.
    static Ref<Mesh> Create(List<Vec3> vertices, List<int> triangles, List<Vec2> uvs = {});

    const List<Vec3>& Vertices() const { return vertices; }
    const List<int>& Triangles() const { return triangles; }
    const List<Vec2>& Uvs() const { return uvs; }
    /// Null unless it was made by code.
    const Geometry* MadeGeometry() const { return madeGeometry.get(); }

    List<MeshPart> parts;
    /// A mesh whose own parts show as well, such as the body under an armour.
    Ref<Mesh> over;

private:
    List<Vec3> vertices;
    List<int> triangles;
    List<Vec2> uvs;
    std::shared_ptr<const Geometry> madeGeometry;
};

} // namespace engine
