#pragma once

#include "engine/navigation/bake.h"

class rcContext;
struct rcHeightfield;

namespace engine {

/// What the top of a column of voxels is. Where two tops are within a step of each other, the later holds.
enum VoxelSurface : unsigned char { SteepSurface, GroundSurface, ForbiddenSurface };

/// Fills every column that the solid touches. Solids are filled through, so none has a floor inside it.
void Voxelize(const BakeSolid& solid, const BakeSettings& settings, rcContext& context, rcHeightfield& field);

} // namespace engine
