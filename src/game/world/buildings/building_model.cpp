/*
 * Connects a building in the world with its saved level and its panel. Each model enters itself in
 * RModels when created, which lets other code find it by kind or lead the hero there. Whether it
 * is a ruin is worked out from the saved level each time, and the repair event of the surrounding
 * FixableInMap lifts that level to 1. Walking in and clicking share OnClick, which opens a panel
 * that is found or made on first use.
 */
#include "game/world/buildings/building_model.h"

#include "engine/audio/sound.h"
#include "engine/content/reflect.h"
#include "engine/physics/collider.h"
#include "engine/platform/preferences.h"
#include "game/core/common_text.h"
#include "game/core/language_config.h"
#include "game/core/world_space.h"
#include "game/guide/guide_control.h"
#include "game/save/player_data_helper.h"
#include "game/screens/buildings/building_panel.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"
#include "game/world/buildings/building_obj.h"
#include "game/world/buildings/fixable_in_map.h"
#include "game/world/paths/guide_line.h"

using AllEnums::BuildID;

namespace {

constexpr float PauseBeforeLook = 0.5f;
constexpr float LookTime = 1.5f;
constexpr float CameraMoveTime = 1.5f;

/// In these steps the first-run tutorial opens the panels itself.
bool TutorialHoldsPanels() {
    const int step = UIManager::It()->GuideControl()->CurrentGuideStep;
    return step == 2 || step == 6;
}

Ref<PopupPanel> FindPanelLike(const PopupPanel& prefab) {
    for (const Ref<PopupPanel>& panel :
         UIManager::It()->GetComponentsInChildren<PopupPanel>(Search::IncludeInactive)) {
        // Closed panels are searched too, and a panel of a class derived from the template's also
        // matches.
        if (panel->TypeOfObject().DerivesFrom(prefab.TypeOfObject())) return panel;
    }
    return {};
}

} // namespace

Ref<BuildingModel> BuildingModel::Find(BuildID buildID) {
    const Ref<BuildingModel>* model = RModels->Find(buildID);
    return model ? *model : nullptr;
}

bool BuildingModel::GuideHeroTo(BuildID buildID, float hideDistance) {
    const Ref<BuildingModel> model = Find(buildID);
    if (!model) return false;
    PathUIMgr::It()->CreatePath(Hero::Instance()->Position(), model->Position(), hideDistance);
    return true;
}

void BuildingModel::OnCreate() {
    Init(buildID);
}

void BuildingModel::Init(BuildID id) {
    // The first model of a kind keeps the entry. Later ones still watch their own ruin below.
    if (!RModels->Contains(id)) RModels->Add(id, this);
    if (IsRuin())
        GetComponentInParent<FixableInMap>()->OnFixedAction.Add(this, &BuildingModel::OnRuinRepaired);
    if (id == BuildID::Tribe && TribeCenterPanel::SperChestShown().Value())
        TribeCenterPanel::SperChestCheck();
}

bool BuildingModel::IsRuin() const {
    // Both parts are needed: a building with no FixableInMap above it is usable even at level 0.
    return PlayerDataHelper::GetBuildingLevel(buildID) <= 0 && GetComponentInParent<FixableInMap>();
}

void BuildingModel::OnRuinRepaired() const {
    // Another ruin of the kind may have been repaired and upgraded meanwhile.
    if (PlayerDataHelper::GetBuildingLevel(buildID) <= 0) PlayerDataHelper::ChangeBuildingLevel(buildID, 1);
}

void BuildingModel::OnTriggerEnter(Ref<Collider> other) {
    if (Utility::IsHero(other->Node()) && !TutorialHoldsPanels()) OnClick();
}

void BuildingModel::OnClick() {
    // The guide line has done its work once the hero arrives, even if the building is still a
    // ruin.
    PathUIMgr::It()->DestroyPath();
    if (IsRuin() || !funcPanelPrefab) return;
    Sound::Play("UI_ClickButton");
    FuncPanel()->Open(true);
}

// Needs funcPanelPrefab, which OnClick tests first. The result is kept in popupPanel, so the
// search runs only until a panel is known.
Ref<PopupPanel> BuildingModel::FuncPanel() {
    if (!popupPanel) popupPanel = FindPanelLike(*funcPanelPrefab);
    if (!popupPanel) {
        popupPanel = UIBase::CreateInstance(funcPanelPrefab);
        popupPanel->Init();
        // The new panel is set up and left closed, so that fetching it does not show it; OnClick
        // opens it afterwards.
        popupPanel->Close();
    }
    return popupPanel;
}

Task BuildingModel::OnUnlockAction() {
    // The key holds the number of the kind, for example OnUnlockAction_3 for number 3. Renumbering
    // BuildID would mix up what has been shown.
    const std::string presentedKey = "OnUnlockAction_" + ToText(static_cast<int>(buildID));
    if (Preferences::GetInt(presentedKey) > 0) co_return;
    // Recorded before the waits, so a second call in the meantime ends at once.
    Preferences::SetInt(presentedKey, 1);

    const Ref<BuildingModel> tribe = Find(BuildID::Tribe);
    if (!tribe) co_return;
    const Ref<PopupPanel> panel = tribe->FuncPanel();
    // Waits until the tribe's panel is closed, so the tip and the camera move do not happen behind
    // it. A panel that has been destroyed ends the wait as well.
    co_await While([panel] { return panel && panel->Node().ActiveSelf(); });
    if (!IsAlive()) co_return;

    UIManager::It()->ShowTips(
        LanguageConfig::Format(CommonText::Unlocked, BuildingObj::Of(buildID)->DisplayName()));
    co_await Seconds(PauseBeforeLook);
    // The building may have been removed during the pause, and the camera needs its node.
    if (IsAlive()) UIManager::It()->GuideControl()->CCLookTarget(Node(), LookTime, CameraMoveTime);
}

REFLECT(BuildingModel, Component) {
    FIELDS(funcPanelPrefab, buildID);
    METHODS(OnClick, OnUnlockAction);
}
