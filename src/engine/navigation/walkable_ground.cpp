/*
 * Bakes solids into a mesh, numbers its islands and answers nearest-point and path queries on it.
 * The islands are found once, right after the bake; later queries rely on their numbers and on the
 * zeroed flags of small ones, which make the filter skip them. A search snaps both ends to the
 * mesh, moves an unreachable end onto the start's island, and tries a straight line before asking
 * for a corridor of polygons. The corners of that are thinned by sight tests, then get extra
 * points where the ground bends.
 */
#include "engine/navigation/walkable_ground.h"

#include <DetourCommon.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace engine {
namespace {

constexpr int MaxSearchNodes = 16384;
constexpr int MaxPathPolygons = 2048;
constexpr int MaxCorners = 512;
constexpr int MaxSightPolygons = 256;

/// The nearest point is looked for in ever larger boxes, since it is mostly underfoot.
constexpr float FirstSearchReach = 0.5f;
constexpr float SearchGrowth = 4;

/// A line of sight starts and ends this far inside, because corners lie on the very edge of the mesh.
constexpr float SightInset = 0.02f;
constexpr float SameLevel = 1;

/// A straight leg gets a point wherever the ground, sampled at this spacing, bends by more than the
/// tolerance.
constexpr float SlopeSpacing = 2;
constexpr float SlopeTolerance = 0.1f;

/// Hands each polygon of a box query to a function.
template <class Visit>
class PolygonVisitor final : public dtPolyQuery {
public:
    explicit PolygonVisitor(Visit function) : visit(function) {}

    void process(const dtMeshTile*, dtPoly**, dtPolyRef* polygons, int count) override {
        std::for_each_n(polygons, count, visit);
    }

private:
    Visit visit;
};

// Fans out from corner 0 over the ground plan, so a slope counts by its projection. The sign
// depends on the winding, hence the absolute value: a 2 by 2 square sums to 8 and gives 4.
float AreaOf(const dtMeshTile& tile, const dtPoly& polygon) {
    const auto corner = [&](int i) { return tile.verts + 3 * polygon.verts[i]; };
    float twiceArea = 0;
    for (int i = 2; i < polygon.vertCount; ++i) twiceArea += dtTriArea2D(corner(0), corner(i - 1), corner(i));
    return std::abs(twiceArea) / 2;
}

} // namespace

WalkableGround::WalkableGround(std::span<const BakeSolid> solids, const BakeSettings& settings, float maxSnap)
    : tiles(BakeTiles(solids, settings)), snapDistance(maxSnap) {
    if (dtStatusFailed(query.init(tiles.get(), MaxSearchNodes))) throw std::bad_alloc();
    FindIslands(settings.minIslandArea);
}

void WalkableGround::FindIslands(float minArea) {
    std::vector<float> areas;
    for (int i = 0; i < tiles->getMaxTiles(); ++i) {
        const dtMeshTile* tile = std::as_const(*tiles).getTile(i);
        for (int j = 0; tile->header && j < tile->header->polyCount; ++j) {
            const dtPolyRef polygon = tiles->getPolyRefBase(tile) | static_cast<dtPolyRef>(j);
            if (!islands.contains(polygon))
                areas.push_back(FloodIsland(polygon, static_cast<int>(areas.size())));
        }
    }
    // The maximum below needs at least one area.
    if (areas.empty()) return;

    // The largest island stays even when it is below the minimum: with areas of 60 and 20 and a
    // minimum of 100, the limit becomes 60 and only the 20 goes.
    const float keptArea = std::min(minArea, std::ranges::max(areas));
    for (const auto& [polygon, island] : islands) {
        if (areas[island] < keptArea) tiles->setPolyFlags(polygon, 0);
    }
}

float WalkableGround::FloodIsland(dtPolyRef first, int island) {
    float area = 0;
    islands.emplace(first, island);
    for (std::vector<dtPolyRef> open{first}; !open.empty();) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* polygon = nullptr;
        tiles->getTileAndPolyByRefUnsafe(open.back(), &tile, &polygon);
        open.pop_back();
        area += AreaOf(*tile, *polygon);
        for (unsigned link = polygon->firstLink; link != DT_NULL_LINK; link = tile->links[link].next) {
            const dtPolyRef neighbour = tile->links[link].ref;
            // Only a first insertion succeeds, so each polygon is opened and its area added once,
            // and links that lead back do not loop.
            if (islands.emplace(neighbour, island).second) open.push_back(neighbour);
        }
    }
    return area;
}

std::optional<Vec3> WalkableGround::NearestPoint(Vec3 position) const {
    const std::optional<Spot> spot = Nearest(position);
    return spot ? std::optional(spot->point) : std::nullopt;
}

std::optional<WalkableGround::Spot> WalkableGround::Nearest(Vec3 position, std::optional<int> island) const {
    // Also refuses what is not a number, which the library would turn into tile indices.
    if (!(Magnitude(position) < 1e6f)) return {};

    Spot best;
    float bestDistance = INFINITY;
    PolygonVisitor keepNearest([&](dtPolyRef polygon) {
        if (island && islands.at(polygon) != *island) return;
        Spot spot{polygon};
        query.closestPointOnPoly(polygon, &position.x, &spot.point.x, nullptr);
        const float distance = Distance(position, spot.point);
        if (distance >= bestDistance) return;
        best = spot;
        bestDistance = distance;
    });

    for (float reach = std::min(FirstSearchReach, snapDistance);;) {
        const Vec3 box(reach);
        query.queryPolygons(&position.x, &box.x, &filter, &keepNearest);
        // The box may touch polygons whose nearest point lies outside it. Such a point is not
        // final, as something nearer may lie beyond the box too.
        if (bestDistance <= reach) return best;
        if (reach >= snapDistance) return {};
        // Nothing beyond the best distance can win, so a hit at 0.9 from a reach of 0.5 makes the
        // next reach 0.9 rather than 2, and that round returns.
        reach = std::min({reach * SearchGrowth, bestDistance, snapDistance});
    }
}

void WalkableGround::Search(PathRequest& request) const {
    const std::optional<Spot> start = Nearest(request.from);
    std::optional<Spot> end = Nearest(request.to);
    if (!start || !end) {
        request.state = PathState::Failed;
        return;
    }

    // Searching for an end on another island would visit every polygon of this one.
    const int island = islands.at(start->polygon);
    const bool isReachable = islands.at(end->polygon) == island;
    // The start itself stands in when its island has no point within the snap distance.
    if (!isReachable) end = Nearest(request.to, island).value_or(*start);

    const List<Vec3> corners = IsInSight(start->point, end->point) ? List<Vec3>{start->point, end->point}
                                                                   : FindCorners(*start, *end);
    // The corners can stop short when the search nodes, the corridor or the corner buffer run out,
    // so arrival is measured here.
    const bool arrives = isReachable && Distance(corners.back(), end->point) < SightInset;
    request.state = arrives ? PathState::Complete : PathState::Partial;
    request.points = FollowSlopes(corners);
}

bool WalkableGround::IsInSight(Vec3 from, Vec3 to) const {
    const std::optional<Spot> start = Nearest(MoveTowards(from, to, SightInset));
    if (!start) return false;
    const Vec3 end = MoveTowards(to, from, SightInset);

    std::array<dtPolyRef, MaxSightPolygons> crossed;
    int count = 0;
    float hitAt = 0;
    const dtStatus status = query.raycast(start->polygon, &start->point.x, &end.x, &filter, &hitAt, nullptr,
                                          crossed.data(), &count, MaxSightPolygons);
    // A hit below 1 is a wall. The status also carries detail flags, so a ray that overflows the
    // polygon buffer counts as blocked; its last polygon would not be the one under the end.
    if (status != DT_SUCCESS || hitAt < 1 || count == 0) return false;

    // The ray knows no heights, so it may have ended under a bridge.
    Vec3 reached;
    query.closestPointOnPoly(crossed[count - 1], &end.x, &reached.x, nullptr);
    return std::abs(reached.y - end.y) < SameLevel;
}

List<Vec3> WalkableGround::FindCorners(const Spot& start, const Spot& end) const {
    std::array<dtPolyRef, MaxPathPolygons> corridor;
    int length = 0;
    query.findPath(start.polygon, end.polygon, &start.point.x, &end.point.x, &filter, corridor.data(),
                   &length, MaxPathPolygons);

    std::array<Vec3, MaxCorners> corners;
    int count = 0;
    query.findStraightPath(&start.point.x, &end.point.x, corridor.data(), length, &corners[0].x, nullptr,
                           nullptr, &count, MaxCorners);
    if (count == 0) return {start.point};
    return CutCorners({corners.begin(), corners.begin() + count});
}

// A corridor of large polygons can bend where nothing is in the way.
List<Vec3> WalkableGround::CutCorners(const List<Vec3>& corners) const {
    List<Vec3> kept{corners.front()};
    for (int i = 1; i < corners.Count(); ++i) {
        // A corner goes when the last kept one sees the corner after it: in A, B, C, D, if A sees
        // C but not D, B is dropped and C kept. The last corner has no successor and so stays.
        if (!corners.HasIndex(i + 1) || !IsInSight(kept.back(), corners[i + 1])) kept.push_back(corners[i]);
    }
    return kept;
}

List<Vec3> WalkableGround::FollowSlopes(const List<Vec3>& corners) const {
    List<Vec3> points{corners.front()};
    for (int leg = 1; leg < corners.Count(); ++leg) {
        const Vec3 end = corners[leg];
        // A leg of 7 on the ground plan gives 4 samples 1.75 apart, the last being the end. A
        // vertical leg gives 0, and the maximum below avoids dividing by it.
        const int samples = CeilToInt(Magnitude(Flat(end - corners[leg - 1])) / SlopeSpacing);
        const Vec3 stride = Flat(end - corners[leg - 1]) / static_cast<float>(std::max(samples, 1));
        const auto nextSample = [&](Vec3 sample) {
            sample += stride;
            // Only the height comes from the mesh, so points stay on the straight leg. Looking
            // from the previous sample's height favours the same level where floors overlap.
            return Vec3(sample.x, NearestPoint(sample).value_or(sample).y, sample.z);
        };

        Vec3 before = corners[leg - 1];
        Vec3 sample = nextSample(before);
        for (int i = 1; i < samples; ++i) {
            const Vec3 after = i + 1 < samples ? nextSample(sample) : end;
            // Heights of 0, 0.5 and 0.6 put the middle one 0.2 above the mean of its neighbours,
            // so it becomes a point; an even slope adds none.
            if (std::abs(sample.y - (before.y + after.y) / 2) > SlopeTolerance) points.push_back(sample);
            before = std::exchange(sample, after);
        }
        points.push_back(end);
    }
    return points;
}

} // namespace engine
