/*
 * Drives the gate to the second map from the saved record of three guardians. The trigger observes
 * that record from OnStart to OnDestroy, and each change starts a timed sequence that turns the
 * camera to the signs, refreshes them and, once all three have fallen, unlocks the map. A second
 * trigger connects the entrance to the HUD's tower button.
 */
#include "game/world/maps/map_gate.h"

#include "engine/audio/sound.h"
#include "engine/content/reflect.h"
#include "engine/physics/collider.h"
#include "engine/ui/controls.h"
#include "game/core/world_space.h"
#include "game/save/player_data_helper.h"
#include "game/screens/hud/control_panel.h"
#include "game/services/analytics_mgr.h"
#include "game/ui/ui_manager.h"
#include "game/world/camera/map_camera_controller.h"

namespace {

constexpr int SecondMap = 2;

constexpr int SignsView = 4;
constexpr int OpenGateView = 5;

constexpr int GateOpenedText = 112;
constexpr int GuardianFellText = 134;

PlayerDatas::M1ToM2Data Guardians() {
    return PlayerDatas::It().M1ToM2->Value();
}

/// A map counts as unlocked once it has a record.
void UnlockSecondMap() {
    // The result is dropped, because the call is made for the record that it leaves behind.
    PlayerDataHelper::GetMapData(ToText(SecondMap));
}

void ShowGate(int view) {
    MapCameraController::Instance()->Shoot({
        .CameraPosIndex = view,
        .BulletTime = 0,
        .LockInput = true,
        .ExitBlend = {BlendDefinition::Style::Linear, 1.5f},
    });
}

} // namespace

void Map2_Door_Trigger::FlagView::Show(bool isUnlock) const {
    locked->SetActive(true);
    unlocked->SetActive(isUnlock);
}

void Map2_Door_Trigger::OnStart() {
    PlayerDatas::It().M1ToM2->AddObserver(this, &Map2_Door_Trigger::OnGuardiansChanged);
    // The player may have left between the last guardian's fall and the end of its shot.
    if (Guardians().IsFinish()) UnlockSecondMap();
    RefreshFlags();
}

void Map2_Door_Trigger::OnDestroy() {
    // Names the same object and method as in OnStart, so that the record no longer calls a trigger
    // that is gone.
    PlayerDatas::It().M1ToM2->RemoveObserver(this, &Map2_Door_Trigger::OnGuardiansChanged);
}

void Map2_Door_Trigger::RefreshFlags() {
    const PlayerDatas::M1ToM2Data guardians = Guardians();
    flagView1.Show(guardians.isKilledEnemy1);
    flagView2.Show(guardians.isKilledEnemy2);
    flagView3.Show(guardians.isKilledEnemy3);
    // OnStart comes through here too, so listeners hear this again whenever the map is loaded
    // after the third fall.
    if (guardians.IsFinish()) OnTaskComplete.Raise();
}

void Map2_Door_Trigger::OnGuardiansChanged(const EventArgs&) {
    StartRoutine(ShowProgress());
}

// The signs change 3.5 seconds after the record does, 1.5 of them with the camera already called
// to the signs. The whole run takes 6.5 seconds, or 8 when the gate opens.
Routine Map2_Door_Trigger::ShowProgress() {
    co_await RealSeconds(2);
    ShowGate(SignsView);
    co_await RealSeconds(1.5f);
    RefreshFlags();

    // Read again after the waits, so a guardian that fell in the meantime is counted.
    if (Guardians().IsFinish()) {
        co_await RealSeconds(1.5f);
        Sound::Play("level_open");
        AnalyticsMgr::map_unlock(SecondMap);
        ShowGate(OpenGateView);
        UnlockSecondMap();
        UIManager::It()->ShowTips(GateOpenedText);
    } else {
        UIManager::It()->ShowTips(GuardianFellText);
    }

    co_await RealSeconds(3);
    // Both branches end here, since the shots were started with the input locked.
    MapCameraController::Instance()->ExitShoot();
}

void MapLoadingTrigger::OnTriggerEnter(Ref<Collider> other) {
    // Raises the click as a press would, so whatever listens to the button decides what follows.
    if (Utility::IsHero(&other->Node())) UIManager::It()->GameControllPanel->TowerBtn->onClick.Raise();
}

REFLECT(Map2_Door_Trigger::FlagView) {
    FIELDS(locked, unlocked);
}

REFLECT(Map2_Door_Trigger, Component) {
    FIELDS(OnTaskComplete, flagView1, flagView2, flagView3);
}

REFLECT(MapLoadingTrigger, Component) {}
