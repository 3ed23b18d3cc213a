/*
 * Connects the heroes' upgrade page, the panel that holds it and the portrait. The panel opens the
 * page afresh, or only refreshes it when it was already on top, and on closing has the hero and
 * his team recompute their properties. The portrait hands its showing, hiding and dragging on to
 * the camera controller.
 */
#include "game/screens/buildings/hero_panel.h"

#include "engine/content/reflect.h"
#include "engine/ui/text.h"
#include "game/core/game_manager.h"
#include "game/units/hero/hero.h"
#include "game/units/role_obj.h"
#include "game/units/soldier/soldier.h"
#include "game/world/buildings/building_obj.h"
#include "game/world/camera/hero_avatar_camera_controller.h"
#include "game/world/squad/team.h"

void HeroUpgradeContent::BuildHeads() {
    for (const Ref<HeroObj>& hero : Registry().HeroObjs) {
        const Shared<soldierUI> head = AddHead(hero);
        // Each new head moves to the front, so heroes A, B and C stand in the row as C, B and A,
        // while the registry's order stays in headUIs.
        head->gameObject->SetAsFirstSibling();
        MakeSelectable(head);
    }
}

int HeroUpgradeContent::BreakthroughLevel(const FightRoleObj& kind, int saveLevel) const {
    return kind.GetCurrentLevelObj(saveLevel)->LevelUpDatas.Count();
}

void HeroPanel::Init() {
    PopupPanel::Init();
    titleT->SetText(BuildingObj::Of(AllEnums::BuildID::Hero)->DisplayName());
    HeroUpgradeContent->Init();
}

void HeroPanel::Open(bool refresh) {
    // Back on top after a dialog over it closed, it keeps the hero the player picked.
    const bool back = IsTop();
    // The question above has to come before this call, because opening may itself change which
    // panel is on top.
    PopupPanel::Open(refresh);
    *Hero::LockInput = true;
    if (back) {
        HeroUpgradeContent->RefreshView();
    } else {
        HeroUpgradeContent->Open();
    }
}

void HeroPanel::Close() {
    PopupPanel::Close();
    *Hero::LockInput = false;
    const Ref<Hero> hero = Hero::Instance();
    hero->UpdateProperty();
    // One recomputation here covers however many levels were bought while the panel was open.
    for (const Ref<Solider>& soldier : hero->team->roles) soldier->UpdateProperty();
}

void HeroAvatarUI::OnEnable() {
    // The controller may be absent, so each handler looks it up anew and does nothing without it.
    if (const auto portrait = HeroAvatarCameraController::instance()) portrait->Show();
}

void HeroAvatarUI::OnDisable() {
    if (const auto portrait = HeroAvatarCameraController::instance()) portrait->Hide();
}

void HeroAvatarUI::OnDrag(const PointerEvent& event) {
    // Only the sideways part of the drag turns the portrait.
    if (const auto portrait = HeroAvatarCameraController::instance()) portrait->Rotate(event.delta.x);
}

REFLECT(HeroUpgradeContent, FighterUpgradeContent) {}

REFLECT(HeroPanel, PopupPanel) {
    FIELDS(titleT, HeroUpgradeContent, TabControl);
}

REFLECT(HeroAvatarUI, Component) {}
