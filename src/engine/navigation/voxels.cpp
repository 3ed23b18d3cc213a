#include "engine/navigation/voxels.h"

#include <Recast.h>

#include <algorithm>
#include <array>

namespace engine {
namespace {

/// The part of one column that a solid fills.
struct Fill {
    float bottom = 0;
    float top = 0;
    /// The cosine of the slope at the top.
    float levelness = 1;
};

constexpr Fill NoFill{1, 0};

/// A box as three pairs of planes, pushed outward so that a wall thinner than a cell still fills one.
class BoxColumns {
public:
    BoxColumns(const ColliderShape& box, float cellSize) : center(box.center), bounds(box.WorldBounds()) {
        for (int i = 0; i < 3; ++i) {
            const Vec3 axis = box.axes[i];
            const float margin = (std::abs(axis.x) + std::abs(axis.z)) * cellSize / 2;
            // A face that is more floor than wall stays put, or a ramp would rise.
            const bool isFloor = std::abs(axis.y) > 0.7f;
            const float reach = box.halfExtents[i];
            slabs[i] = {axis.y < 0 ? -axis : axis, reach + margin, isFloor ? reach : reach + margin};
        }
    }

    Fill operator()(float x, float z) const {
        Fill fill{bounds.min.y, INFINITY};
        for (const Slab& slab : slabs) {
            const float offset = slab.normal.x * (x - center.x) + slab.normal.z * (z - center.z);
            if (slab.normal.y < 1e-4f) {
                if (std::abs(offset) >= slab.below) return NoFill;
                continue;
            }
            fill.bottom = std::max(fill.bottom, center.y - (slab.below + offset) / slab.normal.y);
            const float top = center.y + (slab.above - offset) / slab.normal.y;
            if (top < fill.top) fill = {fill.bottom, top, slab.normal.y};
        }
        fill.top = std::min(fill.top, bounds.max.y);
        return fill;
    }

private:
    struct Slab {
        Vec3 normal;
        float below = 0;
        float above = 0;
    };

    Vec3 center;
    Bounds bounds;
    std::array<Slab, 3> slabs;
};

/// An upright capsule, each column measured at its side nearest to the axis.
struct PillarColumns {
    Vec3 center;
    float halfLength = 0;
    float radius = 0;
    float cellSize = 0;

    Fill operator()(float x, float z) const {
        const Vec2 gap{std::max(0.f, std::abs(x - center.x) - cellSize / 2),
                       std::max(0.f, std::abs(z - center.z) - cellSize / 2)};
        const float squaredBulge = radius * radius - SqrMagnitude(gap);
        if (squaredBulge <= 0) return NoFill;
        const float bulge = std::sqrt(squaredBulge);
        return {center.y - halfLength - bulge, center.y + halfLength + bulge, bulge / radius};
    }

    Bounds WorldBounds() const {
        const Vec3 reach{radius, radius + halfLength, radius};
        return {center - reach, center + reach};
    }
};

/// Writes the columns of one solid into a height field.
struct Brush {
    rcContext& context;
    rcHeightfield& field;
    const BakeSettings& settings;
    bool canBeWalkedOn;

    template <class Columns>
    void Paint(const Bounds& bounds, const Columns& columns) const {
        const float minLevelness = std::cos(settings.maxSlope * DegToRad) - 1e-4f;
        const int step = FloorToInt(settings.stepHeight / field.ch);
        const auto [firstX, endX] = CellRange(bounds, 0, field.width);
        const auto [firstZ, endZ] = CellRange(bounds, 2, field.height);
        for (int z = firstZ; z < endZ; ++z) {
            for (int x = firstX; x < endX; ++x) {
                const Fill fill = columns(CellCenter(x, 0), CellCenter(z, 2));
                if (fill.top < fill.bottom) continue;
                const VoxelSurface surface = !canBeWalkedOn                   ? ForbiddenSurface
                                             : fill.levelness >= minLevelness ? GroundSurface
                                                                              : SteepSurface;
                rcAddSpan(&context, field, x, z, Level(fill.bottom), Level(fill.top), surface, step);
            }
        }
    }

    std::pair<int, int> CellRange(const Bounds& bounds, int axis, int count) const {
        return {std::max(0, FloorToInt((bounds.min[axis] - field.bmin[axis]) / field.cs)),
                std::min(count, CeilToInt((bounds.max[axis] - field.bmin[axis]) / field.cs))};
    }

    float CellCenter(int cell, int axis) const {
        return field.bmin[axis] + (static_cast<float>(cell) + 0.5f) * field.cs;
    }

    unsigned short Level(float y) const {
        return static_cast<unsigned short>(
            Clamp((y - field.bmin[1]) / field.ch + 0.5f, 0, RC_SPAN_MAX_HEIGHT));
    }
};

} // namespace

void Voxelize(const BakeSolid& solid, const BakeSettings& settings, rcContext& context,
              rcHeightfield& field) {
    const Brush brush{context, field, settings, solid.canBeWalkedOn};
    const ColliderShape& shape = solid.shape;
    if (shape.kind == ColliderShape::Kind::Box) {
        brush.Paint(shape.WorldBounds(), BoxColumns(shape, field.cs));
        return;
    }

    // A sphere is a capsule of no length. A leaning one becomes a row of upright ones, a cell apart at most.
    const Vec3 halfAxis = shape.axes[1] * shape.halfExtents.y;
    const int count = 1 + FloorToInt(2 * Magnitude(Flat(halfAxis)) / field.cs);
    const Vec3 halfPiece = halfAxis / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const Vec3 center = shape.center - halfAxis + halfPiece * static_cast<float>(2 * i + 1);
        const PillarColumns pillar{center, std::abs(halfPiece.y), shape.radius, field.cs};
        brush.Paint(pillar.WorldBounds(), pillar);
    }
}

} // namespace engine
