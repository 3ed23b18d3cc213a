/*
 * Gives tutorial steps short calls for finding panels, reading progress from the save and pointing
 * at things. The pointing calls go through UIManager to the director's hole and tip, or draw a
 * path from the hero. FrameButton and PointAtTab build on Frame and run the element's own effect
 * before the caller's follow-up.
 */
#include "game/guide/pointing.h"

#include "engine/ui/controls.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/guide/guide_control.h"
#include "game/screens/barracks/allotment.h"
#include "game/screens/barracks/barracks_panel.h"
#include "game/screens/hud/control_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"
#include "game/units/role_obj.h"
#include "game/world/buildings/building_model.h"
#include "game/world/paths/guide_line.h"

namespace Guide {

namespace {

constexpr int PressTowerTip = 467;

} // namespace

Ref<PopupPanel> PanelOf(AllEnums::BuildID kind) {
    const Ref<BuildingModel> building = BuildingModel::Find(kind);
    // Empty when no such building is found; IsOpen accepts that and answers false.
    return building ? building->FuncPanel() : Ref<PopupPanel>();
}

bool IsOpen(Ref<PopupPanel> panel) {
    return panel && panel->Node().ActiveSelf();
}

std::int64_t AllottedSoldiers() {
    std::int64_t total = 0;
    for (const Ref<SoldierObj>& kind : Registry().SoldierObjs) {
        total += PlayerDatas::It().SoldierDatas->Get(kind->SaveKey()).pitch_count;
    }
    return total;
}

bool HasSecondMap() {
    return PlayerDatas::It().MapDatas->Contains("2");
}

void LineTo(Ref<Component> place, float hideDistance) {
    if (place) PathUIMgr::It()->CreatePath(Hero::GetHeroPosition(), place->Position(), hideDistance);
}

void ShowTip(int textID, GuideTips::Pos pos) {
    UIManager::It()->GuideControl()->GuideTips->Show(LanguageConfig::Get(textID), pos);
}

void HideTip() {
    UIManager::It()->GuideControl()->HideTip();
}

void Frame(Ref<SceneObject> element, Action onPress, int upperMargin) {
    UIManager::It()->GuideControl()->SetrectMaskBtnContent(Widget::Of(*element), std::move(onPress), 0,
                                                           upperMargin);
}

// The hole's own button takes the press, so the framed button's click is raised by hand, before
// the follow-up.
void FrameButton(Ref<Button> button, Action then) {
    Frame(button->Node(), [button, then] {
        button->onClick.Raise();
        then();
    });
}

bool PointAtTab(Ref<Toggle> tab, int tipID, Action then) {
    // False means that nothing was shown, because the tab is hidden or already on.
    if (!tab->Node().ActiveSelf() || tab->IsOn()) return false;
    ShowTip(tipID);
    Frame(tab->Node(), [tab, then] {
        tab->SetOn(true);
        then();
    });
    return true;
}

void FrameSecondAllotment(const SoldierUpgradePanel& barracks, int upperMargin) {
    // Index 1 is the second item, so the list needs at least two. The empty action lets the press
    // through to the slider.
    Frame(barracks.SoldierPitchContent->soldierPitchItems[1].slider->Node().Parent(), {}, upperMargin);
}

void PointAtTower() {
    ShowTip(PressTowerTip);
    FrameButton(UIManager::It()->GameControllPanel->TowerBtn);
}

} // namespace Guide
