#pragma once

#include <optional>

#include "engine/base/event.h"
#include "engine/base/list.h"
#include "engine/base/math.h"
#include "engine/base/shared.h"

namespace engine {

/// A partial path leads as near to the end as one can walk. A failed one has an end far from all ground.
enum class PathState { Pending, Complete, Partial, Failed };

/// The search for one way, and then its result.
struct PathRequest {
    Vec3 from;
    Vec3 to;
    Handler<Shared<PathRequest>> onFinished;

    PathState state = PathState::Pending;
    /// The start, each corner and the end, all on the mesh. None while pending and after a failure.
    std::optional<List<Vec3>> points;
    bool released = false;

    /// The sum of the distances between the points.
    float Length() const;
    /// Gives the request up: it is not searched and never calls back. Its own callback may do this too.
    void Release() { released = true; }
};

/// Finds ways over the active mesh, which is that of the newest enabled NavigationMesh.
namespace Navigation {

bool HasMesh();

/// Queues a search between the walkable points nearest to the two given. All searches end in the next frame,
/// in order, before its OnFrame calls and whatever the time scale.
Shared<PathRequest> RequestPath(Vec3 from, Vec3 to, Handler<Shared<PathRequest>> onFinished = {});

/// None without a mesh, or when no ground lies within the mesh's `snapDistance`.
std::optional<Vec3> NearestPoint(Vec3 position);

/// The Runtime's: ends the searches of earlier frames and notes where the crowd stands.
void Step();

} // namespace Navigation

} // namespace engine
