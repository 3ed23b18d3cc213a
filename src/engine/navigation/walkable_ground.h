#pragma once

#include <DetourNavMeshQuery.h>

#include <unordered_map>

#include "engine/navigation/bake.h"
#include "engine/navigation/navigation.h"

namespace engine {

/// A baked mesh and the searches on it. It falls into islands, between which there is no way.
class WalkableGround {
public:
    /// Points further than `maxSnap` from all ground have no nearest point.
    WalkableGround(std::span<const BakeSolid> solids, const BakeSettings& settings, float maxSnap);

    std::optional<Vec3> NearestPoint(Vec3 position) const;
    /// Gives the request its state and its points.
    void Search(PathRequest& request) const;

private:
    struct Spot {
        dtPolyRef polygon = 0;
        Vec3 point;
    };

    void FindIslands(float minArea);
    /// Gives the polygon and all that can be reached from it the island's number, and returns their area.
    float FloodIsland(dtPolyRef first, int island);

    std::optional<Spot> Nearest(Vec3 position, std::optional<int> island = {}) const;
    bool IsInSight(Vec3 from, Vec3 to) const;
    /// They stop short of the end when the search runs out of room.
    List<Vec3> FindCorners(const Spot& start, const Spot& end) const;
    List<Vec3> CutCorners(const List<Vec3>& corners) const;
    List<Vec3> FollowSlopes(const List<Vec3>& corners) const;

    TileSet tiles;
    dtNavMeshQuery query;
    dtQueryFilter filter;
    std::unordered_map<dtPolyRef, int> islands;
    float snapDistance;
};

} // namespace engine
