/*
 * Lets the hero win back a soldier by standing near it, either a dead body or a recruit who waits.
 * Both actions make their marker on entry, add up the time the hero stays in range, show it on the
 * marker's slider and start again from zero when the hero leaves. A full timer revives the body
 * directly, while for the recruit it opens a panel to choose an element. Bodies share
 * rebirthingSoldier, a claim that keeps the others from counting while one is being revived.
 */
#include "game/units/soldier/soldier_revival.h"

#include "engine/camera/camera.h"
#include "engine/content/reflect.h"
#include "game/core/arg_table.h"
#include "game/core/game_manager.h"
#include "game/core/startup.h"
#include "game/core/utility.h"
#include "game/screens/head/soldier_head_ui.h"
#include "game/services/analytics_mgr.h"
#include "game/tower/tower_panels.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"
#include "game/units/role_obj.h"
#include "game/units/soldier/soldier.h"
#include "game/world/squad/team.h"

namespace {

/// In seconds of the wall clock.
constexpr int BodyLifetime = 600;
constexpr float MarkerHeight = 1.5f;

// False for a null marker as well as for a template, so callers can hide or destroy what passes
// without touching the template.
template <class Marker>
bool IsInstance(const Ref<Marker>& marker) {
    return marker && !marker->Node().IsTemplate();
}

/// Swaps a marker's template for a copy that belongs to the soldier.
template <class Marker>
void InstantiateOnce(Ref<Marker>& marker, Ref<Solider> soldier) {
    // A soldier can die more than once, and later deaths reuse the first copy.
    if (IsInstance(marker)) return;
    marker = Instantiate(marker, UIManager::It()->screenItemContent);
    marker->Init(soldier);
}

} // namespace

void SoldierAct_Death::EnterActionFunc() {
    InstantiateOnce(_DeathHeadUIPrefab, soldier);
    _DeathHeadUIPrefab->SetActive(false);
    timer = 0;
    rebirthing = false;
    // Wall-clock time runs on while the game's time scale is zero. A death at second 1000 sets
    // 1600, and the body goes once the clock reads 1601.
    destroyTime = Utility::CurrentTime() + BodyLifetime;
}

void SoldierAct_Death::UpdateActionFunc() {
    // The flag stays set until the next death, so a body that is getting up is neither counted
    // again nor removed for its age. ShowMarker needs the camera.
    if (rebirthing || !Camera::Main()) return;
    if (destroyTime < Utility::CurrentTime()) {
        // The squad's list must let go of the soldier before its node is destroyed.
        soldier->team->deathRoles.Remove(soldier);
        Destroy(Node());
        return;
    }

    ShowMarker();
    // While another body holds the claim, this one makes no progress even with the hero beside it.
    // Past this test the claim is empty or its own, so clearing it below cannot rob another body.
    if (*rebirthingSoldier && *rebirthingSoldier != soldier) {
        ResetProgress();
    } else if (Distance(Hero::GetHeroPosition(), Position()) > rebirthTriggerDistance) {
        ResetProgress();
        *rebirthingSoldier = {};
    } else {
        AdvanceRevival();
    }
}

void SoldierAct_Death::ShowMarker() const {
    const Vec3 onScreen = Camera::Main()->WorldToScreenPoint(Position() + Axis::Up * MarkerHeight);
    _DeathHeadUIPrefab->SetActive(true);
    _DeathHeadUIPrefab->Node().SetPosition({onScreen.x, onScreen.y, 0});
}

void SoldierAct_Death::ResetProgress() {
    timer = 0;
    _DeathHeadUIPrefab->HideRebirthSlider();
}

void SoldierAct_Death::AdvanceRevival() {
    // A zero timer marks a fresh attempt, so coming back after walking away reports a start again.
    if (timer == 0) Report("start");
    timer += Time::Delta();
    // With rebirthNeedTime 8, two seconds fill a quarter of the slider.
    _DeathHeadUIPrefab->ShowRebirthSlider(timer / rebirthNeedTime);
    *rebirthingSoldier = soldier;
    if (timer < rebirthNeedTime) return;

    _DeathHeadUIPrefab->SetActive(false);
    // Set before Rebirth, so that UpdateActionFunc already leaves this body alone.
    rebirthing = true;
    soldier->Rebirth();
    *rebirthingSoldier = {};
    Report("seccess");
}

void SoldierAct_Death::Report(const std::string& stage) const {
    AnalyticsMgr::DesignEvent("soldier_rebirth", {{"save_key", soldier->roleObj->saveKey}, {"state", stage}});
}

void SoldierAct_Death::ExitActionFunc() {
    if (IsInstance(_DeathHeadUIPrefab)) {
        _DeathHeadUIPrefab->HideRebirthSlider();
        _DeathHeadUIPrefab->SetActive(false);
    }
    // The claim may belong to another body, which must keep it.
    if (*rebirthingSoldier == soldier) *rebirthingSoldier = {};
}

// The marker hangs under the UI's content, not under the soldier, so it would outlive the soldier
// if it were not destroyed here.
void SoldierAct_Death::OnDestroy() {
    if (IsInstance(_DeathHeadUIPrefab)) Destroy(_DeathHeadUIPrefab->Node());
}

List<PlayerDatas::ItemCountData> SoldierAct_CanRecruit::RebirthNeedItems() {
    return {GameMamager::It()->TimeToFood(ArgTable::It().PeopleSpawnTime())};
}

void SoldierAct_CanRecruit::EnterActionFunc() {
    InstantiateOnce(_headUIPrefab, soldier);
    _headUIPrefab->SetActive(true);
    // StopWaiting takes this subscription back, both on exit and when the map changes.
    Startup::OnMapChangeBegan().Add(this, &SoldierAct_CanRecruit::OnMapChangeBegan);
}

void SoldierAct_CanRecruit::UpdateActionFunc() {
    // A fight pauses the count without resetting it. If the hero is still in range afterwards, the
    // timer goes on from where it was.
    if (recruiting || !Camera::Main() || Hero::Instance()->Fight_Mode.Value()) return;
    if (Distance(Hero::GetHeroPosition(), Position()) > triggerDistance) {
        timer = 0;
        _headUIPrefab->HideRebirthSlider();
        return;
    }

    timer += Time::Delta();
    _headUIPrefab->ShowRebirthSlider(timer / recruitTime);
    if (timer >= recruitTime) OfferElements();
}

// Setting recruiting stops UpdateActionFunc, so the panel is opened once. The soldier is handed to
// the panel before it opens.
void SoldierAct_CanRecruit::OfferElements() {
    _headUIPrefab->SetActive(false);
    recruiting = true;

    const auto panel = Instantiate(TowerSoldierAttrSelectPanelPrefab, UIManager::It()->Node());
    panel->Init();
    panel->targetSoldier = soldier;
    panel->Open(true);
}

void SoldierAct_CanRecruit::ExitActionFunc() {
    StopWaiting();
}

void SoldierAct_CanRecruit::OnMapChangeBegan() {
    StopWaiting();
    Destroy(Node());
}

// The marker is a child of the UI, so it needs its own Destroy.
void SoldierAct_CanRecruit::StopWaiting() {
    Startup::OnMapChangeBegan().Remove(this, &SoldierAct_CanRecruit::OnMapChangeBegan);
    if (IsInstance(_headUIPrefab)) Destroy(_headUIPrefab->Node());
}

REFLECT(SoldierAct_Death, SoldierAction) {
    FIELDS(_DeathHeadUIPrefab, rebirthNeedTime, rebirthTriggerDistance);
}
REFLECT(SoldierAct_CanRecruit, SoldierAction) {
    FIELDS(triggerDistance, recruitTime, _headUIPrefab, TowerSoldierAttrSelectPanelPrefab);
}
