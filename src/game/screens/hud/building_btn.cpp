/*
 * Opens a feature's panel when its HUD button is tapped. OnStart runs Init, which labels the
 * button and hooks up the tap, while the panel waits for its first use.
 */
#include "game/screens/hud/building_btn.h"

#include "engine/audio/sound.h"
#include "engine/content/reflect.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/core/common_text.h"
#include "game/core/utility.h"
#include "game/services/analytics_mgr.h"
#include "game/ui/indicators.h"
#include "game/ui/popup_panel.h"
#include "game/ui/ui_manager.h"
#include "game/world/buildings/building_obj.h"

void BuildingBtn::Init(AllEnums::BuildID id) {
    buildID = id;
    if (redPoint) redPoint->ParentPoint = {};
    if (titleT) Utility::SetTextManyLanguage(titleT, BuildingObj::Of(id)->nameID);
    button->onClick.Add(this, &BuildingBtn::OnClick);
}

Ref<PopupPanel> BuildingBtn::FuncPanel() {
    // The instance takes the template's place in the same field, so later calls skip this block
    // and get the same panel. It is closed right after Init because opening is left to the caller.
    if (funcPanelPrefab->Node().IsTemplate()) {
        funcPanelPrefab = CreateInstance(funcPanelPrefab);
        funcPanelPrefab->Init();
        funcPanelPrefab->Close();
    }
    return funcPanelPrefab;
}

void BuildingBtn::OnClick() {
    AnalyticsMgr::click_button(button->Name(), true);
    Sound::Play("UI_ClickButton");
    FuncPanel()->Open(true);
}

void Building_NoFinish::OnStart() {
    button->onClick.Add([] { UIManager::It()->ShowTips(CommonText::NotOpenYet); });
}

REFLECT(BuildingBtn, UIBase) {
    FIELDS(buildID, button, titleT, funcPanelPrefab, redPoint);
    METHODS(OnClick);
}

REFLECT(Building_NoFinish, Component) {
    FIELDS(button);
}
