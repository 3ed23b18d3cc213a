#pragma once

#include <memory>
#include <span>

#include "engine/navigation/navigation_mesh.h"
#include "engine/physics/collider_shape.h"

class dtNavMesh;

namespace engine {

/// A shape to walk on or around.
struct BakeSolid {
    ColliderShape shape;
    bool canBeWalkedOn = true;
};

struct TileSetDeleter {
    void operator()(dtNavMesh* tiles) const;
};

using TileSet = std::unique_ptr<dtNavMesh, TileSetDeleter>;

/// The polygons that can be walked on. Throws when the solids are spread too widely for the cell size.
TileSet BakeTiles(std::span<const BakeSolid> solids, const BakeSettings& settings);

} // namespace engine
