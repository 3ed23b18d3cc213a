/*
 * Builds the triangles of the primitive shapes, at about unit size round the origin, and shares
 * them between parts of the same form. PrimitiveGeometry reduces a part to a Form and looks it up
 * in a map; on a miss it runs Build, then Faceted if asked, and then MeasureReach. Flat-faced
 * solids are put together from corners by JoinOutward, and round ones are outlines that Lathe
 * turns about the Y axis. A part's size enters the Form only through its rounding, so parts that
 * differ just in scale can often share one Geometry.
 */
#include "engine/render/geometry.h"

#include <algorithm>
#include <array>
#include <glm/common.hpp>
#include <map>

#include "engine/base/per_run.h"
#include "engine/base/random.h"
#include "engine/render/mesh.h"

namespace engine {

namespace {

constexpr int UsualSides = 10;
constexpr int FlatSides = 36;
constexpr int MostSides = 128;
/// The rounding of a RoundBox, as a fraction of its shortest side.
constexpr float Bevel = 0.2f;

/// Everything about a part that decides its triangles.
struct Form {
    Primitive shape;
    int sides;
    float taper;
    float hole;
    float arc;
    int seed;
    bool faceted;
    /// How far rounded edges reach into the unit box along each axis.
    std::array<float, 3> rounding;

    // This order is the map's key, so whatever changes the triangles must be a field here;
    // otherwise two different parts would get the same Geometry.
    auto operator<=>(const Form&) const = default;

    // Zero or less asks for the shape's usual count. Given counts are clamped, so 2 becomes 3 and
    // 500 becomes 128.
    int SidesOr(int usual) const { return sides > 0 ? Clamp(sides, 3, MostSides) : usual; }
};

PerRun<std::map<Form, std::shared_ptr<const Geometry>>> madeForms;

// Solids with flat faces

/// Joins corners of a convex solid round the origin to a face that looks outward.
void JoinOutward(Geometry& solid, const std::vector<std::uint32_t>& corners) {
    // The corners are joined as a fan, so they must go round the face in order, but either way
    // round will do.
    for (std::size_t i = 2; i < corners.size(); ++i) {
        std::array triangle{corners[0], corners[i - 1], corners[i]};
        const Geometry::Vertex& first = solid.vertices[triangle[0]];
        const Vec3 normal = FaceNormal(first.position, solid.vertices[triangle[1]].position,
                                       solid.vertices[triangle[2]].position);
        // Corners that coincide leave a triangle without area, which has no direction to compare.
        if (SqrMagnitude(normal) == 0) continue;
        // The first corner's vertex normal decides which way is out, so normals must be set before
        // the corners are joined.
        if (Dot(normal, first.normal) < 0) std::swap(triangle[1], triangle[2]);
        solid.indices.insert(solid.indices.end(), triangle.begin(), triangle.end());
    }
}

/// Adds a face of four corners, of which two neighbours may coincide.
void AddFace(Geometry& solid, const std::array<Vec3, 4>& corners, Vec3 inside) {
    // The diagonals still give a direction when two neighbouring corners coincide, where an edge
    // would have no length.
    Vec3 normal = Normalize(Cross(corners[2] - corners[0], corners[3] - corners[1]));
    if (Dot(normal, corners[0] - inside) < 0) normal = -normal;

    constexpr std::array<Vec2, 4> uvs{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
    const auto first = static_cast<std::uint32_t>(solid.vertices.size());
    // Each face has its own four vertices, which keeps the edges between faces sharp.
    for (std::size_t i = 0; i < 4; ++i) solid.vertices.push_back({corners[i], normal, uvs[i]});
    JoinOutward(solid, {first, first + 1, first + 2, first + 3});
}

/// The unit square at the bottom, joined to a rectangle of X and Z at the top.
Geometry Block(Rect top) {
    const auto cornersOf = [](Rect area, float y) {
        return std::array<Vec3, 4>{{{area.min.x, y, area.min.y},
                                    {area.min.x, y, area.max.y},
                                    {area.max.x, y, area.max.y},
                                    {area.max.x, y, area.min.y}}};
    };
    const auto low = cornersOf({Vec2(-0.5f), Vec2(0.5f)}, -0.5f);
    const auto high = cornersOf(top, 0.5f);
    // Halfway between the centres of bottom and top. The origin would not do for a wedge, whose
    // slope passes through it; this gives z = 0.25, which lies inside.
    const Vec3 inside{top.Center().x / 2, 0, top.Center().y / 2};

    Geometry solid;
    AddFace(solid, low, inside);
    // A top shrunk to a point or a line, as in a pyramid or a roof, has no face.
    if (top.Size().x * top.Size().y > 0) AddFace(solid, high, inside);
    for (std::size_t i = 0; i < 4; ++i) {
        const std::size_t next = (i + 1) % 4;
        AddFace(solid, {low[next], high[next], high[i], low[i]}, inside);
    }
    return solid;
}

Geometry Sheet(Vec3 up) {
    const Vec3 x = Axis::Right / 2.f;
    const Vec3 y = up / 2.f;
    Geometry sheet{.twoSided = true};
    // A sheet has no inside, so this point merely picks the side that the normal turns away from.
    AddFace(sheet, {-x - y, -x + y, x + y, x - y}, Cross(x, y));
    return sheet;
}

/// Each corner of the box is cut into three vertices, one on each of its faces. The bits of a corner's number
/// say on which side of each axis it lies.
Geometry RoundBox(Vec3 rounding) {
    Geometry solid;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 side{corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1};
        for (int axis = 0; axis < 3; ++axis) {
            // The vertex is drawn in on all three axes and then put back out to the face of its
            // own axis. With a rounding of 0.1, corner 7 on axis 0 ends at (0.5, 0.4, 0.4).
            Geometry::Vertex& vertex = solid.vertices.emplace_back(side * (0.5f - rounding));
            vertex.position[axis] = side[axis] / 2;
            vertex.normal[axis] = side[axis];
        }
    }
    const auto on = [](std::uint32_t corner, std::uint32_t axis) { return corner * 3 + axis; };
    for (std::uint32_t corner = 0; corner < 8; ++corner) {
        JoinOutward(solid, {on(corner, 0), on(corner, 1), on(corner, 2)});
        for (std::uint32_t x = 0; x < 3; ++x) {
            const std::uint32_t y = (x + 1) % 3, z = (x + 2) % 3;
            // Setting a bit that is already set gives the same corner. The checks below use this
            // to add each edge from its low end and each face from its lowest corner, so none
            // comes twice: 12 edges, 6 faces and 8 corner triangles.
            const std::uint32_t pastX = corner | 1 << x, pastY = corner | 1 << y, pastZ = corner | 1 << z;
            if (pastX != corner)
                JoinOutward(solid, {on(corner, y), on(pastX, y), on(pastX, z), on(corner, z)});
            if (pastY != corner && pastZ != corner) {
                JoinOutward(solid, {on(corner, x), on(pastY, x), on(pastY | pastZ, x), on(pastZ, x)});
            }
        }
    }
    return solid;
}

// Solids turned round the Y axis

/// A point of an outline, with x the distance from the axis.
struct OutlinePoint {
    Vec2 position;
    Vec2 normal;
};

/// Runs from the bottom to the top, with the outside on its right.
using Outline = std::vector<OutlinePoint>;

Outline Straight(Vec2 from, Vec2 to) {
    // The direction turned a quarter to the right: a wall going straight up gets (1, 0), away from
    // the axis.
    const Vec2 normal = Normalize(Vec2(to.y - from.y, from.x - to.x));
    return {{from, normal}, {to, normal}};
}

/// A piece of an ellipse, between angles that count upward from the level.
Outline Curved(Vec2 center, Vec2 radii, float fromAngle, float toAngle, int steps) {
    Outline outline;
    for (int i = 0; i <= steps; ++i) {
        const float angle =
            Lerp(fromAngle, toAngle, static_cast<float>(i) / static_cast<float>(steps)) * DegToRad;
        const Vec2 direction{std::cos(angle), std::sin(angle)};
        // An ellipse's normal is scaled by the opposite radius, since the flatter side faces more
        // directly outward. Multiplying also avoids dividing by a radius of 0.
        outline.push_back({center + direction * radii, Normalize(direction * Vec2(radii.y, radii.x))});
    }
    return outline;
}

void AddIfNotDegenerate(Geometry& solid, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    constexpr float LeastArea = 1e-6f;
    const auto& at = solid.vertices;
    // Where an outline touches the axis, a whole row falls into one point and half of its
    // triangles collapse.
    if (Magnitude(FaceNormal(at[a].position, at[b].position, at[c].position)) < LeastArea) return;
    solid.indices.insert(solid.indices.end(), {a, b, c});
}

/// Shading is smooth along an outline, and creased where two of them meet.
Geometry Lathe(std::initializer_list<Outline> outlines, int sides, float arc = 360) {
    // One column more than there are sides, because an open arc has two separate ends. In a full
    // turn the first and last columns coincide.
    const auto columns = static_cast<std::uint32_t>(sides + 1);
    Geometry solid;
    for (const Outline& outline : outlines) {
        const auto first = static_cast<std::uint32_t>(solid.vertices.size());
        for (const auto& [point, normal] : outline) {
            for (int side = 0; side <= sides; ++side) {
                // The arc is centred on positive Z: 90 degrees run from -45 to 45.
                const float angle =
                    arc * DegToRad * (static_cast<float>(side) / static_cast<float>(sides) - 0.5f);
                const Vec3 outward{std::sin(angle), 0, std::cos(angle)};
                const Vec3 position = outward * point.x + Axis::Up * point.y;
                solid.vertices.push_back({position, outward * normal.x + Axis::Up * normal.y,
                                          Vec2(position.x, position.z) + 0.5f});
            }
        }
        // Stops before the outline's top row, which has nothing above it. Starting at `first`
        // keeps neighbouring outlines unjoined, which makes the crease between them.
        for (std::uint32_t low = first; low + columns < solid.vertices.size(); ++low) {
            // The last column has no neighbour to its right; the next vertex already belongs to
            // the row above.
            if ((low - first) % columns == columns - 1) continue;
            AddIfNotDegenerate(solid, low, low + 1, low + columns + 1);
            AddIfNotDegenerate(solid, low, low + columns + 1, low + columns);
        }
    }
    return solid;
}

Geometry Faceted(const Geometry& smooth) {
    Geometry solid{.twoSided = smooth.twoSided};
    for (const std::uint32_t index : smooth.indices) {
        solid.indices.push_back(static_cast<std::uint32_t>(solid.vertices.size()));
        // Vertices are copied for each triangle, since a shared one could hold only one flat
        // normal.
        solid.vertices.push_back(smooth.vertices[index]);
    }
    for (auto corner = solid.vertices.begin(); corner != solid.vertices.end(); corner += 3) {
        // The factor leaves the direction alone and keeps the product of short edges from being
        // tiny when it is normalized.
        corner[0].normal = corner[1].normal = corner[2].normal =
            Normalize(FaceNormal(corner[0].position, corner[1].position, corner[2].position) * 1000.f);
    }
    return solid;
}

Geometry Sphere(int sides) {
    return Lathe({Curved({}, Vec2(0.5f), -90, 90, sides / 2 + 1)}, sides);
}

Geometry Capsule(float capHeight, int sides) {
    const Vec2 radii{0.5f, capHeight};
    const int steps = std::max(sides / 4, 2);
    Outline outline = Curved({0, capHeight - 0.5f}, radii, -90, 0, steps);
    const Outline top = Curved({0, 0.5f - capHeight}, radii, 0, 90, steps);
    // The last row of the lower cap and the first of the upper one become neighbours, and Lathe's
    // strip between them is the straight wall. At a cap height of 0.5 they coincide and the wall
    // drops out.
    outline.insert(outline.end(), top.begin(), top.end());
    return Lathe({outline}, sides);
}

Geometry Cylinder(float taper, int sides) {
    const Vec2 foot{0.5f, -0.5f};
    const Vec2 rim{taper / 2, 0.5f};
    // With a taper of 0 the rim lies on the axis and there is no top to close.
    if (taper == 0) return Lathe({Straight({0, -0.5f}, foot), Straight(foot, rim)}, sides);
    return Lathe({Straight({0, -0.5f}, foot), Straight(foot, rim), Straight(rim, {0, 0.5f})}, sides);
}

Geometry Ring(float hole, const Form& form) {
    // Running inward from the edge makes the normal point up.
    Geometry ring = Lathe({Straight({0.5f, 0}, {hole / 2, 0})}, form.SidesOr(FlatSides), form.arc);
    ring.twoSided = true;
    return ring;
}

/// A twisted, dented ball. Each dent follows from its place, so vertices that coincide stay together.
Geometry Rock(int seed, int sides) {
    constexpr float Dent = 0.09f;
    constexpr float Twist = 70;
    Geometry rock = Lathe({Curved({}, Vec2(0.54f, 0.48f), -90, 90, 4)}, sides);
    for (Geometry::Vertex& vertex : rock.vertices) {
        std::uint64_t place = static_cast<std::uint64_t>(seed);
        // Rounding to steps of 1/97 absorbs the small differences between the first and last
        // columns of the turn. Negative coordinates wrap round in the unsigned sum, which is well
        // defined.
        for (int axis = 0; axis < 3; ++axis) place = place * 1009 + RoundToInt(vertex.position[axis] * 97);
        RandomGenerator dents(place);
        // Turns each level by its height, up to about 34 degrees at the poles (0.48 * 70).
        vertex.position = Euler(0, vertex.position.y * Twist, 0) * vertex.position;
        for (int axis = 0; axis < 3; ++axis) vertex.position[axis] += dents.Range(-Dent, Dent);
    }
    // The normals from Lathe no longer fit the dented surface, so they are made anew here.
    return Faceted(rock);
}

Geometry Build(const Form& form) {
    const int sides = form.SidesOr(UsualSides);
    switch (form.shape) {
        case Primitive::None: return {};
        // A taper of 1 gives the full cube, and smaller ones narrow the top.
        case Primitive::Box: return Block({Vec2(-form.taper / 2), Vec2(form.taper / 2)});
        case Primitive::RoundBox: return RoundBox({form.rounding[0], form.rounding[1], form.rounding[2]});
        case Primitive::Pyramid: return Block({});
        case Primitive::Wedge: return Block({{-0.5f, 0.5f}, {0.5f, 0.5f}});
        case Primitive::Roof: return Block({{0, -0.5f}, {0, 0.5f}});
        case Primitive::Sphere: return Sphere(sides);
        case Primitive::Dome:
            // A flat base and a quarter ellipse as high as the unit box. SidesOr gives at least 3,
            // so there is at least one step.
            return Lathe(
                {Straight({0, -0.5f}, {0.5f, -0.5f}), Curved({0, -0.5f}, {0.5f, 1}, 0, 90, sides / 3)},
                sides);
        case Primitive::Capsule: return Capsule(form.rounding[1], form.SidesOr(8));
        case Primitive::Cylinder: return Cylinder(form.taper, sides);
        case Primitive::Cone: return Cylinder(0, sides);
        // Two steps give only pole, equator and pole: two pyramids base to base.
        case Primitive::Gem: return Faceted(Lathe({Curved({}, Vec2(0.5f), -90, 90, 2)}, form.SidesOr(5)));
        case Primitive::Rock: return Rock(form.seed, form.SidesOr(7));
        case Primitive::Torus:
            // The section lies between the hole and the rim: a hole of 0.5 gives centre 0.375 and
            // radius 0.125, so it reaches from 0.25 to 0.5.
            return Lathe({Curved({(1 + form.hole) / 4, 0}, {(1 - form.hole) / 4, 0.5f}, -180, 180, 6)},
                         form.SidesOr(14), form.arc);
        case Primitive::Disc: return Ring(0, form);
        case Primitive::Ring: return Ring(form.hole, form);
        case Primitive::Plane: return Sheet(Axis::Forward);
        case Primitive::Quad: return Sheet(Axis::Up);
    }
    return {};
}

/// In coarse steps, so that parts of nearly the same proportions share their triangles.
std::array<float, 3> RoundingOf(const MeshPart& part) {
    // The lower limit keeps the divisions below from meeting a zero size.
    const Vec3 size = glm::max(glm::abs(part.size), Vec3(1e-4f));
    Vec3 rounding;
    // Chosen so that the caps are round once the part is scaled: a size of (1, 4, 1) gives 0.125,
    // which is 0.5 at full height. A squat part stops at 0.5, where the caps meet.
    if (part.shape == Primitive::Capsule) rounding.y = std::min(0.5f, std::min(size.x, size.z) / size.y / 2);
    // Dividing by the size makes the bevel equally wide on each axis: a box of 1 by 2 by 4 gives
    // 0.2, 0.1 and 0.05.
    if (part.shape == Primitive::RoundBox) rounding = std::min({size.x, size.y, size.z}) * Bevel / size;
    // 0.1 becomes 26/256. Rounding up keeps a thin bevel from vanishing.
    rounding = glm::ceil(rounding * 256.f) / 256.f;
    return {rounding.x, rounding.y, rounding.z};
}

} // namespace

std::shared_ptr<const Geometry> PrimitiveGeometry(const MeshPart& part) {
    const Form form{part.shape, part.sides, part.taper,   part.hole,
                    part.arc,   part.seed,  part.faceted, RoundingOf(part)};
    // A new form gets an empty pointer here, which is filled below through the reference. If
    // building throws, it stays empty and the next call tries again.
    std::shared_ptr<const Geometry>& made = (*madeForms)[form];
    if (!made) {
        Geometry geometry = form.faceted ? Faceted(Build(form)) : Build(form);
        // Has to happen before the geometry is shared, as it is const from then on.
        geometry.MeasureReach();
        made = std::make_shared<Geometry>(std::move(geometry));
    }
    return made;
}

void Geometry::MeasureReach() {
    // The result is half the size of a box centred on the origin that holds each vertex, and zero
    // when there are none.
    reach = {};
    for (const Vertex& vertex : vertices) reach = glm::max(reach, glm::abs(vertex.position));
}

} // namespace engine
