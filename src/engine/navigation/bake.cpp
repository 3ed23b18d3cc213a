/*
 * Bakes solids into a tiled Detour mesh with Recast. Baker first measures the world and fixes one
 * cell height for all tiles, then goes through the grid tile by tile: solids become voxels, voxels
 * become open ground, and ground becomes regions, outlines, polygons and heights, which are packed
 * and added to the mesh. Each stage needs the result of the one before. A stage that fails throws
 * through Require, and the half-built mesh is freed by its owner.
 */
#include "engine/navigation/bake.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <glm/common.hpp>
#include <stdexcept>
#include <vector>

#include "engine/navigation/voxels.h"

namespace engine {
namespace {

// Without the border. At a cell size of 0.25 a tile is 16 metres wide.
constexpr int TileCells = 64;
constexpr float FinestCellHeight = 0.05f;
/// With these two, a polygon's reference fits into its 32 bits.
constexpr int MaxTiles = 1 << 12;
// Twelve bits for the tile and ten for the polygon leave ten for Detour's salt, the fewest its
// init accepts. Raising either limit makes init fail.
constexpr int MaxPolygonsPerTile = 1 << 10;
/// How far a simplified outline may stray, in cells.
constexpr float OutlineError = 1.1f;
/// How often the height inside a polygon is sampled, in cells, and how far it may stray, in metres.
constexpr float HeightSampleSpacing = 6;
constexpr float HeightError = 0.15f;

void Require(bool succeeded) {
    if (!succeeded) throw std::runtime_error("the navigation mesh could not be baked");
}

// Starts from the first solid's box, because starting from a default one would stretch the result
// to cover that too.
Bounds BoundsOfAll(std::span<const BakeSolid> solids) {
    Bounds all = solids.empty() ? Bounds() : solids.front().shape.WorldBounds();
    for (const BakeSolid& solid : solids) {
        const Bounds bounds = solid.shape.WorldBounds();
        all = {glm::min(all.min, bounds.min), glm::max(all.max, bounds.max)};
    }
    return all;
}

/// Cuts the world into square tiles and turns each from voxels into polygons.
class Baker {
public:
    Baker(std::span<const BakeSolid> baked, const BakeSettings& chosen)
        : solids(baked), settings(chosen), world(BoundsOfAll(baked)) {
        // Recast stores span heights in 13 bits, so at most 8191 cells fit. Up to about 409 metres
        // of height the finest cell is enough; 1000 metres need cells of about 0.122. One of the
        // two spare cells is used up when the bottom is rounded down below.
        cellHeight = std::max(FinestCellHeight, world.Size().y / (RC_SPAN_MAX_HEIGHT - 2));
        // On whole cells, so that level ground at a round height comes out exact.
        world.min.y = std::floor(world.min.y / cellHeight) * cellHeight;
        // Kept at the same index as its solid, so the bounds are not worked out again for each
        // tile.
        for (const BakeSolid& solid : solids) solidBounds.push_back(solid.shape.WorldBounds());
    }

    TileSet Bake() {
        // At least one tile, even for a world without width. With tiles of 16 metres, 100 metres
        // give 6.25 and so 7 columns.
        const int columns = std::max(1, CeilToInt(world.Size().x / tileSize));
        const int rows = std::max(1, CeilToInt(world.Size().z / tileSize));
        // Dividing instead of multiplying keeps a huge grid from overflowing int. With 7 rows,
        // 4096 / 7 allows 585 columns.
        if (columns > MaxTiles / rows)
            throw std::runtime_error("the scene is too wide for a navigation mesh");

        const dtNavMeshParams layout{
            {world.min.x, world.min.y, world.min.z}, tileSize, tileSize, columns * rows, MaxPolygonsPerTile};
        // Owned from the start, so the mesh is freed when init or a later tile throws.
        TileSet tiles(dtAllocNavMesh());
        Require(dtStatusSucceed(tiles->init(&layout)));
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) BakeTile(column, row, *tiles);
        }
        return tiles;
    }

private:
    void BakeTile(int column, int row, dtNavMesh& tiles) {
        rcCompactHeightfield ground;
        FindGround(BoundsWithBorder(column, row), ground);
        // A tile without ground is no error; its place in the grid just stays empty. The same goes
        // for the two returns below.
        if (ground.spanCount == 0) return;

        rcContourSet outlines;
        rcPolyMesh polygons;
        // Monotone regions need no distance field to be built beforehand. The 0 keeps even the
        // smallest region, and regions below the area of a whole tile may be merged into
        // neighbours.
        Require(rcBuildRegionsMonotone(&context, ground, border, 0, TileCells * TileCells));
        Require(rcBuildContours(&context, ground, OutlineError, 0, outlines));
        if (outlines.nconts == 0) return;
        Require(rcBuildPolyMesh(&context, outlines, DT_VERTS_PER_POLYGON, polygons));
        if (polygons.npolys == 0) return;
        // The index of a polygon has to fit into its ten bits of the reference.
        Require(polygons.npolys <= MaxPolygonsPerTile);
        // Recast leaves the flags at 0, and Detour's standard query filter passes over polygons
        // without a flag.
        std::fill_n(polygons.flags, polygons.npolys, 1);

        // rcFreePolyMeshDetail releases the arrays along with the struct, also when a later step
        // throws.
        const std::unique_ptr<rcPolyMeshDetail, void (*)(rcPolyMeshDetail*)> heights(rcAllocPolyMeshDetail(),
                                                                                     &rcFreePolyMeshDetail);
        Require(rcBuildPolyMeshDetail(&context, polygons, ground, HeightSampleSpacing * settings.cellSize,
                                      HeightError, *heights));
        // The library lifts these by a cell; walkers should get points on the ground itself.
        for (int i = 0; i < heights->nverts; ++i) heights->verts[3 * i + 1] -= cellHeight;

        AddTile(column, row, polygons, *heights, tiles);
    }

    /// The border lets a tile see the obstacles just beyond its edge.
    Bounds BoundsWithBorder(int column, int row) const {
        const Vec3 corner = world.min + Vec3(column, 0, row) * tileSize;
        const Vec3 margin = Vec3(border, 0, border) * settings.cellSize;
        return {corner - margin, corner + Vec3(tileSize, world.Size().y, tileSize) + margin};
    }

    void FindGround(const Bounds& area, rcCompactHeightfield& ground) {
        // Must match the width that BoundsWithBorder returns. With a border of 4 both come to 72
        // cells.
        const int cells = TileCells + 2 * border;
        rcHeightfield field;
        Require(rcCreateHeightfield(&context, field, cells, cells, &area.min.x, &area.max.x,
                                    settings.cellSize, cellHeight));
        for (std::size_t i = 0; i < solids.size(); ++i) {
            if (solidBounds[i].Overlaps(area)) Voxelize(solids[i], settings, context, field);
        }

        // Recast wants these in cells: at a cell height of 0.05, an agent of 2 metres needs 40
        // free cells.
        Require(rcBuildCompactHeightfield(&context, RoundToInt(settings.agentHeight / cellHeight),
                                          RoundToInt(settings.stepHeight / cellHeight), field, ground));
        // Done before the erosion, so that it and all later steps meet only one of the two kinds.
        std::replace(ground.areas, ground.areas + ground.spanCount, ForbiddenSurface, SteepSurface);
        // Pulls the ground back from its edges by the walker's radius, so that the polygons hold
        // places for its centre.
        Require(rcErodeWalkableArea(&context, radiusInCells, ground));
    }

    void AddTile(int column, int row, const rcPolyMesh& polygons, const rcPolyMeshDetail& heights,
                 dtNavMesh& tiles) const {
        dtNavMeshCreateParams tile{
            .verts = polygons.verts,
            .vertCount = polygons.nverts,
            .polys = polygons.polys,
            .polyFlags = polygons.flags,
            .polyAreas = polygons.areas,
            .polyCount = polygons.npolys,
            .nvp = polygons.nvp,
            .detailMeshes = heights.meshes,
            .detailVerts = heights.verts,
            .detailVertsCount = heights.nverts,
            .detailTris = heights.tris,
            .detailTriCount = heights.ntris,
            .tileX = column,
            .tileY = row,
            .walkableHeight = settings.agentHeight,
            .walkableRadius = settings.agentRadius,
            .walkableClimb = settings.stepHeight,
            .cs = settings.cellSize,
            .ch = cellHeight,
            .buildBvTree = true,
        };
        // Recast has already taken the border off these bounds, so they are those of the tile
        // itself.
        rcVcopy(tile.bmin, polygons.bmin);
        rcVcopy(tile.bmax, polygons.bmax);

        unsigned char* data = nullptr;
        int size = 0;
        Require(dtCreateNavMeshData(&tile, &data, &size));
        // With DT_TILE_FREE_DATA the mesh takes over the data, but only if adding succeeds.
        // Otherwise it is still ours and must be freed before Require throws.
        const bool added = dtStatusSucceed(tiles.addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr));
        if (!added) dtFree(data);
        Require(added);
    }

    std::span<const BakeSolid> solids;
    std::vector<Bounds> solidBounds;
    BakeSettings settings;
    Bounds world;
    float cellHeight = 0;
    // These initialisers run in the order of declaration: settings must stay above tileSize and
    // radiusInCells, and radiusInCells above border.
    float tileSize = TileCells * settings.cellSize;
    int radiusInCells = std::max(1, RoundToInt(settings.agentRadius / settings.cellSize));
    // Erosion also eats inward from the outer edge of the voxel field. A border wider than the
    // radius keeps that loss outside the tile.
    int border = radiusInCells + 2;
    // False switches off Recast's logging and timers.
    rcContext context{false};
};

} // namespace

void TileSetDeleter::operator()(dtNavMesh* tiles) const {
    dtFreeNavMesh(tiles);
}

TileSet BakeTiles(std::span<const BakeSolid> solids, const BakeSettings& settings) {
    return Baker(solids, settings).Bake();
}

} // namespace engine
