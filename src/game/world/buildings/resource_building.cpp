/*
 * Gives a repaired ruin its two kinds of production. The first repair of a kind enters its key in
 * the save, starts the shared timer if none runs, and informs the task that watches for a full
 * store. Each repair, restored ones included, also starts the repeating drop of loose resources if
 * a prefab is set. The very first unlock plays a short scene at the storehouse. The coroutines
 * look again at what they hold after a wait, because the map may have gone meanwhile.
 */
#include "game/world/buildings/resource_building.h"

#include "engine/animation/animator.h"
#include "engine/camera/camera.h"
#include "engine/content/reflect.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/controls.h"
#include "game/core/startup.h"
#include "game/ui/ui_manager.h"
#include "game/world/buildings/building_model.h"
#include "game/world/buildings/offline_production.h"
#include "game/world/camera/map_camera_controller.h"
#include "game/world/gathering/resources_on_ground.h"
#include "game/world/items/items.h"

namespace {

constexpr int ShowcaseText = 187;

/// How long an animated building holds what it has made.
constexpr float WorkTime = 1;
constexpr float ForwardPush = 2;

// No DelayTime is set here; the scene that starts this shot also ends it, with ExitShoot.
MapCameraController::MapCameraData StorehouseShot() {
    using Style = BlendDefinition::Style;
    return {.CameraPosIndex = 7,
            .BulletTime = 1,
            .LockInput = true,
            .Blend = {.style = Style::Cut, .time = 1},
            .ExitBlend = {.style = Style::Cut, .time = 1.5f}};
}

/// Pops up a likeness of the hot key beside the storehouse. Empty when there is no such key or place.
Ref<SceneObject> ShowHotKeyAtStorehouse() {
    const auto task = GameMamager::It()->GetGameTask<UnlineResourceFulledCheckTask>();
    const Ref<BuildingModel> model = BuildingModel::Find(AllEnums::BuildID::StoreHouse);
    const Ref<FixableInMap> storehouse = model ? model->GetComponentInParent<FixableInMap>() : nullptr;
    if (!task || !storehouse) return {};

    SceneObject& copy = Instantiate(task->hotKeyPrefab, UIManager::It()->screenItemContent)->Node();
    // The first child marks a full store, which would be untrue of production that has only just
    // begun.
    copy.Child(0)->SetActive(false);
    const SceneObject& ruin = storehouse->Node();
    const Vec3 place = storehouse->UIPoint->Position() - 5.f * ruin.Right() + 0.5f * ruin.Up();
    copy.SetPosition(Camera::Main()->WorldToScreenPoint(place));
    copy.SetLocalScale(Vec3(0));
    Tweens::Scale(copy, 1.f, 0.2f);
    return copy;
}

} // namespace

void ResourceBuilding::Fixed() {
    FixableInMap::Fixed();
    UnlockKind();
    if (!GeneratePoint) GeneratePoint = UIPoint;
    if (GenerateResourcePrefab) {
        // The first resource also waits for a whole cooldown.
        CallRepeating(GenerateCooldown, GenerateCooldown, [this] { GenerateResourceInMap(); });
    }
}

void ResourceBuilding::UnlockKind() {
    const auto saved = PlayerDatas::It().unLineResourceData;
    List<std::string>& unlocked = saved->Value()->unlockResourceBuildings;
    // Restored repairs and further buildings of the same kind end here, so a kind counts once.
    if (unlocked.Contains(resourceBuildingObj->savekey)) return;
    unlocked.push_back(resourceBuildingObj->savekey);
    saved->Save();

    if (!OfflineProduction::HasBegun()) {
        // From here on HasBegun is true, which keeps the scene from playing at later unlocks.
        OfflineProduction::Restart();
        OnUnlineResourceUnlockAction();
    }
    if (const auto task = GameMamager::It()->GetGameTask<UnlineResourceFulledCheckTask>()) {
        task->OnResourceBuildingFixed(this);
    }
}

Task ResourceBuilding::GenerateResourceInMap() {
    if (generatedCountInMap >= GenerateMaxCountInMap || !isFixed) co_return;
    const Ref<SceneObject> resource =
        Instantiate(GenerateResourcePrefab, GeneratePoint->Position(), GeneratePoint->Rotation());
    if (animator) {
        animator->SetTrigger("work");
        // Held still and attached, the resource follows the point through the animation instead of
        // falling.
        resource->GetComponent<RigidBody>()->SetKinematic(true);
        resource->SetParent(GeneratePoint);
        co_await Seconds(WorkTime);
        if (!IsAlive() || !resource) co_return;
    }
    Release(resource);
}

void ResourceBuilding::Release(Ref<SceneObject> resource) {
    // A resource takes up room from its release until it is disabled, for instance when a held one
    // is let go and later picked up.
    ++generatedCountInMap;
    resource->GetComponent<ResourcesOnGround>()->OnDisableEvent.Add(this, [this] { --generatedCountInMap; });

    const Ref<RigidBody> body = resource->GetComponent<RigidBody>();
    // This undoes the hold, and must precede the push because a kinematic body does not respond to
    // forces.
    body->SetKinematic(false);
    resource->SetParent({});
    const Vec3 scatter = Normalize(Flat(Random::InsideUnitSphere()));
    // The scatter has length 1 and the push 2. With a level forward axis the forward speed lies
    // between 2 - 1 = 1 and 2 + 1 = 3, so nothing flies back at the building.
    body->AddForce(scatter + ForwardPush * GeneratePoint->Forward(), ForceMode::VelocityChange);
}

Task ResourceBuilding::OnUnlineResourceUnlockAction() {
    // A static method has no building whose end it could notice, so the scene stands in for it.
    const Ref<Scene> map = Startup::CurrentGameScene();
    co_await Seconds(2);
    if (!map) co_return;
    const Ref<MapCameraController> director = MapCameraController::Instance();
    if (director) director->Shoot(StorehouseShot());
    co_await Seconds(1);
    if (!map) co_return;

    // The place on the screen comes from the main camera, so this has to wait until the shot has
    // taken over.
    const Ref<SceneObject> likeness = ShowHotKeyAtStorehouse();
    UIManager::It()->ShowTips(ShowcaseText, 4.5f);
    // The likeness lives in the UI scene, and must not linger over the next map.
    const double end = Time::GameExact() + 3.5;
    co_await Until([map, end] { return !map || Time::GameExact() >= end; });
    if (director) director->ExitShoot();
    Destroy(likeness);
}

REFLECT(ResourceBuildingObj, DataAsset) {
    FIELDS(savekey, itemObj, UnlineMaxCapasity, GeneratedSpeed);
}

REFLECT(ResourceBuilding, FixableInMap) {
    FIELDS(resourceBuildingObj, animator, GenerateResourcePrefab, GenerateMaxCountInMap, GenerateCooldown,
           GeneratePoint);
}
