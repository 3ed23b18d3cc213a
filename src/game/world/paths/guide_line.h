#pragma once

#include "game/prelude.h"

namespace engine {
class LineRenderer;
class Material;
struct PathRequest;
class Renderer;
} // namespace engine

/// The guide line: a walkable way from the hero to a place, drawn on the ground until the hero gets there.
class PathUIMgr final : public Component {
public:
    /// Never empty: one that went with its scene is replaced.
    static Ref<PathUIMgr> It();

    /// The line shows from its second search on. A hide distance of 0 keeps it until the very end.
    void CreatePath(Vec3 from, Vec3 to, float _hideDistanceToEndPos);
    void DestroyPath();

    void OnFrame() override;

    Ref<LineRenderer> polyline;
    Ref<Material> lineMat;
    /// Seconds between searches, and of the fade from one path to the next.
    float SeekCooldown = 1;
    /// Counts down to the next search.
    float seekcooldown = 0;
    /// The last two paths.
    List<Vec3> PathVectors1;
    List<Vec3> PathVectors2;
    /// Whether the first list is the older one, which the next path replaces.
    bool index = false;
    Vec3 endPos;
    float hideDistanceToEndPos = 3;

private:
    void Init();
    void SeekFrom(Vec3 from);
    void OnPathFound(Shared<PathRequest> path);
    Routine CrossFade();
    List<Vec3>& OlderPath() { return index ? PathVectors1 : PathVectors2; }
    List<Vec3>& NewerPath() { return index ? PathVectors2 : PathVectors1; }

    static inline PerRun<Ref<PathUIMgr>> _instance;
};

/// Keeps a material's pattern moving in real time.
class PathMaterialTimeSet final : public Component {
public:
    void OnStart() override;
    void OnFrame() override;

private:
    Ref<Renderer> renderer;
};
