#pragma once

#include "game/core/singleton.h"

namespace engine {
struct PathRequest;
}

/// Steers every walker along its path. A walker is known by an id of its own choice: it calls Seek now and
/// then, UpdateState and GetPath in each frame that it walks, and Die at its end.
class PathfindingSystem final : public SingleTonMono<PathfindingSystem> {
public:
    using PathHandler = Handler<Shared<PathRequest>>;

    /// Where a walker should go this frame.
    struct PathData {
        Vec3 current_direction_normalized() const { return Normalize(current_direction_unnormalized); }

        /// From the walker to the point it heads for.
        Vec3 current_direction_unnormalized;
        /// Of the whole route, not of what is left.
        float path_length = 0;
        Vec3 PathEndPos;
    };

    struct PathSmoothConfig {
        static PathSmoothConfig Default() { return {true, 3, 2, 0.5f, 2}; }
        static PathSmoothConfig forPathUI() { return {true, 5, 3, 0.8f, 3}; }

        /// Cuts the path into pieces of `maxSegmentLength`, or else halves each segment `subdivisions` times.
        bool uniformLength = false;
        float maxSegmentLength = 0;
        int subdivisions = 0;
        /// How far each pass pulls a point toward the middle of its neighbours, from 0 to 1.
        float strength = 0;
        int iterations = 0;
    };

    /// The walker goes straight until the new path is found. Ends less than a metre apart are not searched,
    /// and the callback then gets no path. Without a navigation mesh nothing happens.
    static void Seek(int entityID, Vec3 currentPoint, Vec3 targetPoint, PathHandler callback = {});
    static void UpdateState(int entityID, Vec3 currentPoint, Vec3 targetPoint);
    /// The straight way when there is no path, or when the path leads there anyway.
    static PathData GetPath(int entityID, Vec3 currentPoint, Vec3 end);
    /// UpdateState and then GetPath.
    static PathData Steer(int entityID, Vec3 currentPoint, Vec3 targetPoint);
    /// The position itself when no ground is near.
    static Vec3 GetClosestPointOnGraph(Vec3 position);

    /// Forgets the walker in the next frame.
    static void Die(int ID);
    static void Destroy(int entityID);
    static void Clear();

    /// Smooths a finished request's points in place.
    static void Apply(const Shared<PathRequest>& path, PathSmoothConfig config);
    static List<Vec3> SmoothSimple(const List<Vec3>& path, PathSmoothConfig config);

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

protected:
    void Init() override;
};
