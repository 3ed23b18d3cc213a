/*
 * Lets a finger choose the aim target while game time stands still, and shows or hides the HUD's
 * buttons as the player's progress changes. The pointer events only gather movement in dragMove;
 * OnAfterAnimation turns it into a target once a frame. The panel sets its buttons at the start,
 * and from then on the observers of equipment, game type and map progress adjust them.
 */
#include "game/screens/hud/control_panel.h"

#include "engine/camera/camera.h"
#include "engine/content/reflect.h"
#include "engine/ui/controls.h"
#include "game/core/game_manager.h"
#include "game/core/startup.h"
#include "game/core/time_mgr.h"
#include "game/core/utility.h"
#include "game/screens/hud/building_btn.h"
#include "game/ui/popup_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/aim_target.h"

namespace {

constexpr float FurthestDragTarget = 10000;

bool OwnsEquipment() {
    return !PlayerDatas::It().EquipmentDatas->Value()->Datas.empty();
}

bool IsTowerOpen() {
    return PlayerDatas::It().M1ToM2->Value().IsFinish();
}

} // namespace

void AimController::OnPointerDown(const PointerEvent& event) {
    TimeMgr::SetTimeScale(0);
    Dragging = true;
    dragMove = {};
}

void AimController::OnDrag(const PointerEvent& event) {
    dragMove += event.delta * DragSpeed;
}

void AimController::OnPointerUp(const PointerEvent& event) {
    TimeMgr::SetTimeScale(1);
    Dragging = false;
}

// Without this, the time scale of 0 would outlast a press that gets no release because the area
// was disabled.
void AimController::OnDisable() {
    TimeMgr::SetTimeScale(1);
}

// The points are compared as the camera sees them, and the drag starts from the first.
void AimController::OnAfterAnimation() {
    if (!Dragging) return;
    const Ref<AimTarget> marker = AimTarget::It();
    if (!marker) Utility::BugLog("AimController.LateUpdate() AimTarget.It=null");
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;

    const List<Ref<EnemyBeAttackPos>>& points = marker->AvaliableTarget;
    int first = 0;
    while (first < points.Count() && !points[first]) ++first;
    // With no live point left, the marker stays where it is.
    if (first == points.Count()) return;

    const Vec3 normal = camera->Forward();
    const Vec3 origin = points[first]->Position();
    // Turns the drag from screen axes into the camera's plane. With a DragSpeed of 0.5, a move of
    // 20 pixels to the right becomes 10 metres along the camera's right.
    const Vec3 dragged = LookRotation(normal) * Vec3(dragMove, 0);
    int chosen = first;
    float shortest = FurthestDragTarget;
    for (int i = first; i < points.Count(); ++i) {
        if (!points[i]) continue;
        // The projection drops the depth, so targets compete only by where they lie across the
        // view.
        const float distance = Distance(ProjectOnPlane(points[i]->Position() - origin, normal), dragged);
        // Of two equally near points the later one wins. If no point lies within
        // FurthestDragTarget, the first live one stays chosen.
        if (distance <= shortest) {
            shortest = distance;
            chosen = i;
        }
    }
    marker->SetPos(chosen);
}

Ref<Joystick> GameControllPanel::Stick() {
    return UIManager::It()->GameControllPanel->joystick;
}

void GameControllPanel::OnStart() {
    PlayerDatas& player = PlayerDatas::It();
    player.EquipmentDatas->AddObserver(this, &GameControllPanel::OnEquipmentChanged);
    GameMamager::It()->gameType.AddObserver(this, &GameControllPanel::OnGameTypeChanged);
    player.M1ToM2->AddObserver(this, &GameControllPanel::OnMapProgressChanged);

    TowerBtn->SetActive(IsTowerOpen());
    EquipmentPanelBtn->SetActive(OwnsEquipment());
    StartRoutine(PrepareEquipmentPanel());
}

// Has FuncPanel make the panel ahead of the first tap, but not before Startup reports that it is
// inited.
Routine GameControllPanel::PrepareEquipmentPanel() {
    while (!Startup::inited()) co_await NextFrame();
    EquipmentPanelBtn->FuncPanel()->Close();
}

void GameControllPanel::OnEquipmentChanged(const EventArgs&) {
    EquipmentPanelBtn->SetActive(!GameMamager::InTower() && OwnsEquipment());
}

void GameControllPanel::OnGameTypeChanged(const EventArgs&) {
    const bool inWorld = !GameMamager::InTower();
    TowerBtn->SetActive(inWorld && IsTowerOpen());
    MapBtn->SetActive(inWorld);
    EquipmentPanelBtn->SetActive(inWorld && OwnsEquipment());
}

void GameControllPanel::OnMapProgressChanged(const EventArgs&) {
    if (IsTowerOpen()) TowerBtn->SetActive(true);
}

REFLECT(AimController, Component) {
    FIELDS(DragSpeed);
}

REFLECT(GameControllPanel, UIBase) {
    FIELDS(joystick, aimController, leftContent, EquipmentPanelBtn, MapBtn, TowerBtn, PlacardContent,
           BuffContent, gamingSpellContent, OrderToggle, OrderToggleText);
}

REFLECT(StartMainPanel, UIBase) {}
