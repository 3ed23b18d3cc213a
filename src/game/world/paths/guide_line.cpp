/*
 * Draws the way from the hero to a destination and renews it as the hero walks. CreatePath starts
 * a search under this component's own id; OnPathFound smooths the answer, writes it over the older
 * of two lists and starts a fade between them. OnFrame searches again when the countdown runs out,
 * until the hero is near enough and DestroyPath empties both lists. One flag swaps the lists'
 * roles, so go through OlderPath and NewerPath.
 */
#include "game/world/paths/guide_line.h"

#include "engine/content/content.h"
#include "engine/content/reflect.h"
#include "engine/navigation/navigation.h"
#include "engine/render/line_renderer.h"
#include "game/core/world_space.h"
#include "game/units/hero/hero.h"
#include "game/world/paths/pathfinding_system.h"

namespace {

/// Keeps the line clear of the ground.
constexpr Vec3 Lift{0, 0.4f, 0};
constexpr float ArrivalHeight = 3;

} // namespace

Ref<PathUIMgr> PathUIMgr::It() {
    if (!*_instance) {
        *_instance = Instantiate(Content::Load<PathUIMgr>("templates/PathUIMgr"));
        (*_instance)->Init();
    }
    return *_instance;
}

void PathUIMgr::Init() {
    lineMat = polyline->OwnMaterial();
    seekcooldown = SeekCooldown;
}

void PathUIMgr::CreatePath(Vec3 from, Vec3 to, float _hideDistanceToEndPos) {
    DestroyPath();
    endPos = to;
    hideDistanceToEndPos = _hideDistanceToEndPos;
    SeekFrom(from);
}

void PathUIMgr::DestroyPath() {
    PathfindingSystem::Destroy(InstanceId());
    polyline->positions.clear();
    polyline->SetEnabled(false);
    PathVectors1.clear();
    PathVectors2.clear();
}

void PathUIMgr::OnFrame() {
    seekcooldown -= Time::Delta();
    if (!polyline->Enabled()) return;

    const Vec3 hero = Hero::GetHeroPosition();
    if (Utility::IsNear(hero, endPos, hideDistanceToEndPos, ArrivalHeight)) {
        DestroyPath();
    } else if (seekcooldown <= 0) {
        seekcooldown = SeekCooldown;
        SeekFrom(hero);
    }
}

void PathUIMgr::SeekFrom(Vec3 from) {
    PathfindingSystem::Seek(InstanceId(), from, endPos, {this, &PathUIMgr::OnPathFound});
}

void PathUIMgr::OnPathFound(Shared<PathRequest> path) {
    // Seek answers with no path when the hero is less than a metre from the end, so the line is
    // also taken down here.
    if (!path || !path->points) {
        Log::Error(path ? "path.vectorPath is null" : "path is null");
        DestroyPath();
        return;
    }
    List<Vec3>& points = *path->points;
    if (points.empty()) return;

    points.front() = Hero::GetHeroPosition();
    points.back() = endPos;
    points = PathfindingSystem::SmoothSimple(points, PathfindingSystem::PathSmoothConfig::forPathUI());

    // The new path overwrites the older list, and the flip below then makes it the newer one.
    // After the first search the older list is still empty, so the fade has nothing to draw yet.
    OlderPath() = points;
    for (Vec3& point : OlderPath()) point += Lift;
    index = !index;

    StartRoutine(CrossFade());
    polyline->SetEnabled(true);
    lineMat->SetVector("_tile", {path->Length(), 1, 0, 0});
}

Routine PathUIMgr::CrossFade() {
    float elapsed = 0;
    while (elapsed <= SeekCooldown) {
        elapsed += Time::Delta();
        // Measured against the running countdown, the fade speeds up and is over at half time.
        const float progress = elapsed > 0 ? Clamp01(elapsed / seekcooldown) : 0;

        // Copies the older path afresh each frame, so the blend never builds on its own result.
        List<Vec3>& line = polyline->positions = OlderPath();
        const List<Vec3>& newer = NewerPath();
        if (!line.empty()) line.front() = Hero::GetHeroPosition() + Lift;
        // Point 0 is skipped because it is pinned to the hero. Points beyond the shorter list keep
        // their older places.
        for (int i = 1; i < std::min(line.Count(), newer.Count()); ++i)
            line[i] = Lerp(line[i], newer[i], progress);
        co_await NextFrame();
    }
}

void PathMaterialTimeSet::OnStart() {
    renderer = GetComponent<Renderer>();
}

void PathMaterialTimeSet::OnFrame() {
    renderer->SharedMaterial()->SetFloat("_time", Time::Real());
}

REFLECT(PathUIMgr, Component) {
    FIELDS(polyline, SeekCooldown);
}
REFLECT(PathMaterialTimeSet, Component) {}
