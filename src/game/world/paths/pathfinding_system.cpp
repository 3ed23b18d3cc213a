/*
 * Searches, smooths and follows paths for walkers known by an id. Seek starts a request and keeps
 * it in pathMap; UpdateState adopts it once complete, moves on past the waypoints already reached
 * and publishes the result in Native_PathMap. GetPath reads only that published result and weighs
 * it against the straight way, so UpdateState has to come first in a frame. Die merely queues an
 * id, and OnFrame does the removal.
 */
#include "game/world/paths/pathfinding_system.h"

#include <unordered_map>

#include "engine/content/reflect.h"
#include "engine/navigation/navigation.h"

namespace {

using PathData = PathfindingSystem::PathData;

/// A waypoint is reached within the root of this, and the path is dropped this near to the target.
constexpr float nextpointthreshold = 1;
constexpr float endpointthreshold = 0.5f;
constexpr float ShortestSearch = 1;
/// The cosine above which a waypoint lies on the straight way.
constexpr float OnTheWay = 0.9f;

// A floor for the spacing in Resample, whose inner loop would never end with a spacing of 0.
constexpr float ShortestSegment = 0.005f;
constexpr int MostSubdivisions = 10;
constexpr std::size_t ExpectedWalkers = 2048;

PathData Straight(Vec3 from, Vec3 to) {
    return {to - from, Distance(from, to), to};
}

void Release(Shared<PathRequest>& request) {
    if (request) request->Release();
    request = {};
}

/// The search and the path of one walker.
struct PathfindingData {
    PathData Advance();
    void ReleasePaths() {
        Release(LastPath);
        Release(Path);
    }

    /// The path being followed, and the one being searched.
    Shared<PathRequest> LastPath;
    Shared<PathRequest> Path;
    // Starts at 1 because point 0 is the walker's own position, put there by Adopt.
    int CurrentPathPointIndex = 1;
    Vec3 CurrentPoint;
    Vec3 TargetPoint;

private:
    void Adopt();
};

// The walker and its target have both moved since the search began.
void PathfindingData::Adopt() {
    Release(LastPath);
    LastPath = std::exchange(Path, {});
    // A search that completed without points still gives a path, made of the walker's place and
    // the target alone. Otherwise points A and B become walker, A, B, target before the smoothing.
    List<Vec3>& points = LastPath->points ? *LastPath->points : LastPath->points.emplace();
    points.Insert(0, CurrentPoint);
    points.push_back(TargetPoint);
    PathfindingSystem::Apply(LastPath, PathfindingSystem::PathSmoothConfig::Default());
    CurrentPathPointIndex = 1;
}

PathData PathfindingData::Advance() {
    if (Path && Path->state == PathState::Complete) Adopt();
    if (Distance(CurrentPoint, TargetPoint) < endpointthreshold) Release(LastPath);
    if (!LastPath || !LastPath->points) return Straight(CurrentPoint, TargetPoint);

    List<Vec3>& points = *LastPath->points;
    // Keeps the end of the path on a target that has moved since the search.
    points.back() = TargetPoint;
    const int last = points.Count() - 1;
    // Several waypoints may be passed in one frame: with the next ones 0.4, 0.9 and 1.6 away, the
    // walker heads for the third. The last point is never passed.
    while (CurrentPathPointIndex < last &&
           SqrMagnitude(points[CurrentPathPointIndex] - CurrentPoint) < nextpointthreshold) {
        ++CurrentPathPointIndex;
    }
    return {points[std::min(CurrentPathPointIndex, last)] - CurrentPoint, LastPath->Length(), TargetPoint};
}

PerRun<std::unordered_map<int, PathfindingData>> pathMap;
/// What UpdateState last found for each walker.
PerRun<std::unordered_map<int, PathData>> Native_PathMap;
/// There is one while the service's component exists.
PerRun<std::optional<List<int>>> DieQueue;

List<Vec3> Resample(const List<Vec3>& path, float spacing) {
    List<Vec3> points;
    float offset = 0;
    for (int i = 1; i < path.Count(); ++i) {
        const float length = Distance(path[i - 1], path[i]);
        while (offset < length) {
            points.push_back(Lerp(path[i - 1], path[i], offset / length));
            offset += spacing;
        }
        // What is left of the spacing carries over into the next segment. With a spacing of 3 and
        // segments of 4 and 5, points fall at 0 and 3, then 2 into the second segment, and the end
        // is added after the loop. Corners themselves are not kept.
        offset -= length;
    }
    points.push_back(path.back());
    return points;
}

List<Vec3> Subdivide(const List<Vec3>& path, int subdivisions) {
    if (subdivisions > MostSubdivisions) {
        Log::Warning(
            "Very large number of subdivisions. Cowardly refusing to subdivide every segment into more "
            "than " +
            ToText(std::ldexp(1.0, subdivisions)) + " subsegments");
    }
    // Each subdivision doubles the pieces: 3 gives 8 per segment. Values above 10 are cut to 10,
    // which is 1024 pieces, and negative ones leave the path as it is.
    const int parts = 1 << Clamp(subdivisions, 0, MostSubdivisions);

    List<Vec3> points;
    for (int i = 1; i < path.Count(); ++i) {
        for (int part = 0; part < parts; ++part) {
            points.push_back(
                Lerp(path[i - 1], path[i], static_cast<float>(part) / static_cast<float>(parts)));
        }
    }
    points.push_back(path.back());
    return points;
}

/// Pulls each inner point toward the middle of where its neighbours were before this pass.
void Relax(List<Vec3>& points, float strength) {
    Vec3 previous = points.front();
    for (int i = 1; i < points.Count() - 1; ++i) {
        // The exchange hands back the point's old place for the next step. With heights 0, 4, 0, 4
        // and a strength of 0.5, both inner points become 2; using the moved neighbour would make
        // the second 1.5.
        previous = std::exchange(points[i], Lerp(points[i], (previous + points[i + 1]) / 2.f, strength));
    }
}

} // namespace

void PathfindingSystem::Init() {
    SingleTonMono::Init();
    Scenes::KeepAcrossLoads(Node());
}

void PathfindingSystem::OnCreate() {
    Native_PathMap->reserve(ExpectedWalkers);
    DieQueue->emplace();
}

void PathfindingSystem::OnFrame() {
    if (!*DieQueue) return;
    // An id that seeks again between Die and this loop is forgotten all the same.
    for (const int entityID : std::exchange(**DieQueue, {})) Destroy(entityID);
}

void PathfindingSystem::OnDestroy() {
    Native_PathMap->clear();
    DieQueue->reset();
}

void PathfindingSystem::Seek(int entityID, Vec3 currentPoint, Vec3 targetPoint, PathHandler callback) {
    if (!Navigation::HasMesh()) return;
    if (Distance(currentPoint, targetPoint) < ShortestSearch) {
        // The callback runs before Seek returns, and the walker's earlier path or search stays in
        // place.
        callback({});
        return;
    }

    const auto [entry, isNew] = pathMap->try_emplace(entityID);
    PathfindingData& walker = entry->second;
    if (isNew) {
        walker.CurrentPoint = currentPoint;
        walker.TargetPoint = targetPoint;
    }
    // Both requests must be released before Path is overwritten, as replacing the pointer does not
    // call the request's Release.
    walker.ReleasePaths();
    walker.Path = Navigation::RequestPath(currentPoint, targetPoint, std::move(callback));
}

void PathfindingSystem::UpdateState(int entityID, Vec3 currentPoint, Vec3 targetPoint) {
    const auto entry = pathMap->find(entityID);
    if (entry == pathMap->end()) return;
    PathfindingData& walker = entry->second;
    walker.CurrentPoint = currentPoint;
    walker.TargetPoint = targetPoint;
    (*Native_PathMap)[entityID] = walker.Advance();
}

PathData PathfindingSystem::GetPath(int entityID, Vec3 currentPoint, Vec3 end) {
    const PathData straight = Straight(currentPoint, end);
    const auto entry = Native_PathMap->find(entityID);
    if (entry == Native_PathMap->end() || entry->second.current_direction_unnormalized == Vec3{})
        return straight;

    const PathData& published = entry->second;
    const float cosine =
        Dot(straight.current_direction_normalized(), published.current_direction_normalized());
    // Judged by angle and length alone, with no test for obstacles. A cosine of 0.9 is about 26
    // degrees: with the target 10 away, a waypoint 4 away and 10 degrees aside gives the straight
    // way, one 40 degrees aside gives the path.
    const bool inSight =
        cosine > OnTheWay && Magnitude(published.current_direction_unnormalized) < straight.path_length;
    return inSight ? straight : published;
}

PathData PathfindingSystem::Steer(int entityID, Vec3 currentPoint, Vec3 targetPoint) {
    UpdateState(entityID, currentPoint, targetPoint);
    return GetPath(entityID, currentPoint, targetPoint);
}

Vec3 PathfindingSystem::GetClosestPointOnGraph(Vec3 position) {
    return Navigation::NearestPoint(position).value_or(position);
}

void PathfindingSystem::Die(int ID) {
    if (*DieQueue) (*DieQueue)->push_back(ID);
}

void PathfindingSystem::Destroy(int entityID) {
    const auto entry = pathMap->find(entityID);
    // Returning here leaves nothing behind, since UpdateState publishes only for ids that are in
    // pathMap.
    if (entry == pathMap->end()) return;
    entry->second.ReleasePaths();
    pathMap->erase(entry);
    Native_PathMap->erase(entityID);
}

void PathfindingSystem::Clear() {
    for (auto& [entityID, walker] : *pathMap) walker.ReleasePaths();
    pathMap->clear();
    Native_PathMap->clear();
}

void PathfindingSystem::Apply(const Shared<PathRequest>& path, PathSmoothConfig config) {
    if (!path) {
        Log::Error("path is null");
    } else if (!path->points) {
        Log::Warning("Can't process NULL path (has another modifier logged an error?)");
    } else {
        path->points = SmoothSimple(*path->points, config);
    }
}

List<Vec3> PathfindingSystem::SmoothSimple(const List<Vec3>& path, PathSmoothConfig config) {
    // The helpers below read the first and last point, so an empty path must not reach them.
    if (path.Count() <= 1) return path;
    List<Vec3> points = config.uniformLength
                            ? Resample(path, std::max(config.maxSegmentLength, ShortestSegment))
                            : Subdivide(path, config.subdivisions);
    for (int pass = 0; pass < config.iterations; ++pass) Relax(points, config.strength);
    return points;
}

REFLECT(PathfindingSystem, Component) {}
