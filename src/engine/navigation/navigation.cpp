/*
 * Bakes a scene's colliders into walkable ground and answers path requests on it. A NavigationMesh
 * bakes when it is created and offers its ground while it is enabled. RequestPath only queues;
 * Step notes the crowd first, then searches each queued path and calls back. The list of meshes
 * and the queue are shared by all of these.
 */
#include "engine/navigation/navigation.h"

#include "engine/base/per_run.h"
#include "engine/content/reflect.h"
#include "engine/navigation/crowd.h"
#include "engine/navigation/navigation_mesh.h"
#include "engine/navigation/walkable_ground.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

PerRun<List<Ref<NavigationMesh>>> enabledMeshes;
PerRun<List<Shared<PathRequest>>> queuedRequests;

// The mesh enabled last wins, and once it is disabled the one enabled before it takes over again.
// Null without an enabled mesh.
const WalkableGround* ActiveGround() {
    return enabledMeshes->empty() ? nullptr : enabledMeshes->back()->Ground();
}

void Finish(const Shared<PathRequest>& request) {
    // Let go of first, since a callback that holds its own request would keep both alive.
    const auto onFinished = std::exchange(request->onFinished, {});
    // A released request is neither searched nor called back. Without ground a request fails, but
    // its callback still runs.
    if (request->released) return;
    if (const WalkableGround* ground = ActiveGround()) {
        ground->Search(*request);
    } else {
        request->state = PathState::Failed;
    }
    onFinished(request);
}

// Without a rule, only active, enabled scenery counts. A rule makes scenery count even when it is
// inactive or disabled, and brings in triggers and carried colliders on its own object, though not
// those on children.
bool IsBaked(const Collider& collider, const Ref<NavigationRule>& rule, bool isActive) {
    const bool isScenery = !collider.IsTrigger() && !collider.Carrier();
    if (!rule) return isScenery && isActive && collider.Enabled();
    return rule->role != NavigationRule::Role::Ignored && (isScenery || &rule->Node() == &collider.Node());
}

// The nearest rule on the way up applies, since an object's own rule replaces the inherited one
// for its whole branch. Inactive branches are visited too, because a rule can make their colliders
// count.
void CollectSolids(const SceneObject& object, Ref<NavigationRule> rule, bool isActive,
                   List<BakeSolid>& solids) {
    if (const Ref<NavigationRule> own = object.GetComponent<NavigationRule>()) rule = own;
    isActive = isActive && object.ActiveSelf();

    const bool canBeWalkedOn = !rule || rule->role == NavigationRule::Role::Ground;
    for (const Ref<Collider>& collider : object.GetComponents<Collider>()) {
        if (IsBaked(*collider, rule, isActive)) solids.push_back({collider->WorldShape(), canBeWalkedOn});
    }
    for (const Ref<SceneObject>& child : object.Children()) CollectSolids(*child, rule, isActive, solids);
}

void CheckSettings(const BakeSettings& settings, const ReportMistake& report) {
    if (settings.cellSize < 0.05f) report("cellSize must be at least 0.05");
    if (settings.agentHeight <= settings.stepHeight) report("agentHeight must be above stepHeight");
}

} // namespace

float PathRequest::Length() const {
    float length = 0;
    // Gives 0 without points or with a single one. The points (0,0,0), (3,0,0), (3,0,4) give 3 + 4
    // = 7.
    for (int i = 1; points && i < points->Count(); ++i) length += Distance((*points)[i - 1], (*points)[i]);
    return length;
}

bool Navigation::HasMesh() {
    return ActiveGround() != nullptr;
}

Shared<PathRequest> Navigation::RequestPath(Vec3 from, Vec3 to, Handler<Shared<PathRequest>> onFinished) {
    return queuedRequests->emplace_back(
        MakeShared<PathRequest>(PathRequest{from, to, std::move(onFinished)}));
}

std::optional<Vec3> Navigation::NearestPoint(Vec3 position) {
    const WalkableGround* ground = ActiveGround();
    return ground ? ground->NearestPoint(position) : std::nullopt;
}

void Navigation::Step() {
    Crowd::Observe();
    // The queue is emptied before the first callback, so a path requested from within one waits
    // for the next Step and does not disturb this loop.
    for (const Shared<PathRequest>& request : std::exchange(*queuedRequests, {})) {
        Guard("a path request", [&] { Finish(request); });
    }
}

// Bakes here and not in OnEnable, so switching the mesh off and on neither costs a new bake nor
// picks up colliders that have moved.
void NavigationMesh::OnCreate() {
    List<BakeSolid> solids;
    for (const Ref<SceneObject>& root : Node().GetScene()->Roots()) CollectSolids(*root, {}, true, solids);
    ground = std::make_shared<const WalkableGround>(solids, bake, snapDistance);
}

void NavigationMesh::OnEnable() {
    enabledMeshes->emplace_back(this);
}

void NavigationMesh::OnDisable() {
    enabledMeshes->Remove(this);
}

} // namespace engine

REFLECT(engine::BakeSettings) {
    FIELDS(agentRadius, agentHeight, stepHeight, maxSlope, cellSize, minIslandArea);
    type.Check(&engine::CheckSettings);
}

REFLECT(engine::NavigationMesh, engine::Component) {
    FIELDS(bake, snapDistance);
}

REFLECT_ENUM(engine::NavigationRule::Role, Ground, Obstacle, Ignored);

REFLECT(engine::NavigationRule, engine::Component) {
    FIELDS(role);
}
