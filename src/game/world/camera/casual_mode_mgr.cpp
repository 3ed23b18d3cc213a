/*
 * Hides and restores the HUD together with the squad's circle, and ends casual mode when a popup
 * opens.
 */
#include "game/world/camera/casual_mode_mgr.h"

#include "engine/content/reflect.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "game/ui/popup_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"
#include "game/world/squad/team.h"

void CasualModeMgr::OnEnable() {
    PopupPanel::AnyPopupOpen->Add(this, [this] { SetCasualMode(false); });
}

void CasualModeMgr::SetCasualMode(bool casualMode) {
    InCasualMode = casualMode;
    CanvasGroup& hud = *UIManager::It()->thisCanvasGrp;
    hud.SetAlpha(casualMode ? 0 : 1);
    // Transparency alone would leave the unseen buttons open to touch.
    hud.interactable = !casualMode;

    const Ref<Hero> hero = Hero::Instance();
    // Leaving casual mode during a fight keeps the circle hidden.
    if (hero && hero->team) hero->team->TipsCircle->SetActive(!casualMode && !hero->Fight_Mode.Value());
}

REFLECT(CasualModeMgr, Component) {}
