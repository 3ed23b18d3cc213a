/*
 * Lays scripted shots over the player's camera by raising the priority of a second mixing camera.
 * The shot in force is kept in currentData, from which ExitShoot learns what to undo: the input
 * lock, the time scale and the ban on popups. A shot with a positive DelayTime ends itself, while
 * others last until ExitShoot is called. Triggers raise an event with their shot when the hero
 * enters, and can record that they are spent.
 */
#include "game/world/camera/map_camera_controller.h"

#include "engine/content/reflect.h"
#include "engine/physics/collider.h"
#include "game/core/startup.h"
#include "game/core/time_mgr.h"
#include "game/core/wait_time.h"
#include "game/core/world_space.h"
#include "game/save/player_data_helper.h"
#include "game/units/hero/hero.h"
#include "game/world/camera/camera_rig_controller.h"
#include "game/world/camera/casual_mode_mgr.h"

namespace {

/// Above that of the main rig.
constexpr int ShotPriority = 100;

PerRun<Ref<MapCameraController>> instance;

} // namespace

Ref<MapCameraController> MapCameraController::Instance() {
    return *instance;
}

void MapCameraController::OnCreate() {
    *instance = this;
    mixingCamera = GetComponent<MixingCamera>();
}

void MapCameraController::OnDestroy() {
    // The lock is shared beyond this component, so a map that closes during a shot would leave the
    // hero locked.
    if (currentData && currentData->LockInput) *Hero::LockInput = false;
}

Task MapCameraController::Shoot(MapCameraData data) {
    const Ref<MapCameraController> self = this;
    Startup::It()->BanPopupUI = true;
    // Nothing else would undo the time scale of a shot that this one replaces.
    const bool replacesTimeScale = currentData && currentData->BulletTime != 1;
    currentData = data;
    *Hero::LockInput = data.LockInput;
    if (data.BulletTime != 1 || replacesTimeScale) TimeMgr::SetTimeScale(data.BulletTime);

    ShowView(data);
    if (data.CasualMode) CasualModeMgr::It()->SetCasualMode(true);

    if (data.DelayTime <= 0) co_return;
    // Real seconds keep a shot in slow motion from lasting longer than its data says.
    co_await RealSeconds(WholeMilliseconds(data.DelayTime));
    if (self) ExitShoot();
}

void MapCameraController::ShowView(const MapCameraData& data) const {
    // The blend must be in place before the priority rises, because that rise is what makes the
    // brain change cameras.
    CameraRigController::Instance()->brain->defaultBlend = data.Blend;
    mixingCamera->priority = ShotPriority;
    for (int i = 0; i < mixingCamera->ChildCount(); ++i) mixingCamera->SetWeight(i, 0);
    mixingCamera->SetWeight(data.CameraPosIndex, 1);
    if (data.LookAtHero) mixingCamera->Child(data.CameraPosIndex)->lookAt = &Hero::Instance()->Node();
}

Task MapCameraController::ExitShoot() {
    const Ref<MapCameraController> self = this;
    CasualModeMgr::It()->SetCasualMode(false);
    if (currentData) {
        CameraRigController::Instance()->brain->defaultBlend = currentData->ExitBlend;
    } else {
        CameraRigController::Instance()->RevertBlend();
    }
    // Below the main rig again, this camera gives the view back to the player.
    mixingCamera->priority = 0;

    // The lock and the time scale hold until the view has blended back; a cut has nothing to wait
    // for.
    if (currentData && currentData->ExitBlend.style != BlendDefinition::Style::Cut) {
        co_await RealSeconds(WholeMilliseconds(currentData->ExitBlend.time));
        if (!self) co_return;
    }

    // By now this may be a later shot, whose lock and time scale are the ones in force.
    if (currentData && currentData->LockInput) *Hero::LockInput = false;
    if (currentData && currentData->BulletTime != 1) TimeMgr::SetTimeScale(1);
    currentData.reset();
    Startup::It()->BanPopupUI = false;
}

void MapCameraTrigger::OnStart() {
    // Index 0 is not recorded, so such a trigger is there again whenever the map loads.
    if (data.Index == 0) return;
    if (PlayerDataHelper::GetCurrentMapData().MapCameraTriggeredIndexs->Contains(data.Index))
        Destroy(&Node());
}

void MapCameraTrigger::OnTriggerEnter(Ref<Collider> other) {
    if (!Utility::IsHero(&other->Node())) return;
    _event.Raise(data);
    if (!triggerOnce) return;

    if (data.Index != 0) {
        const PlayerDatas::MapData record = PlayerDataHelper::GetCurrentMapData();
        // The record keeps the trigger away on later visits, and its destruction below on this
        // one.
        record.MapCameraTriggeredIndexs->push_back(data.Index);
        PlayerDataHelper::SetCurrentMapData(record);
    }
    Destroy(&Node());
}

void MapCameraTrigger::OnTriggerExit(Ref<Collider> other) {
    if (other->GetComponentInParent<Hero>()) OnTriggerExitEvent.Raise();
}

REFLECT(MapCameraController::MapCameraData) {
    FIELDS(CameraPosIndex, Index, DelayTime, BulletTime, LockInput, Blend, ExitBlend, CasualMode, LookAtHero);
}

REFLECT(MapCameraController, Component) {
    METHODS(Shoot, ExitShoot);
}

REFLECT(MapCameraTrigger, Component) {
    FIELDS(triggerOnce, data, _event, OnTriggerExitEvent);
}

REFLECT(MapCameraConfig, DataAsset) {
    FIELDS(Map_Camera_Map);
    type.Check([](const MapCameraConfig& config, const ReportMistake& report) {
        if (config.Map_Camera_Map.empty()) report("Map_Camera_Map needs at least one camera template");
    });
}
