/*
 * Shows on the minimap which travel points, resource buildings and tower entry are open to the
 * player, and acts on taps. The items read the save whenever they are enabled, so a page that is
 * shown again is up to date. Travel points go through the panel found in OnCreate to its current
 * page, whose sceneName tells which map they belong to.
 */
#include "game/screens/minimap/minimap_items.h"

#include "engine/content/reflect.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "game/core/startup.h"
#include "game/save/player_data_helper.h"
#include "game/screens/hud/control_panel.h"
#include "game/screens/loading_panel.h"
#include "game/screens/minimap/minimap_panel.h"
#include "game/ui/ui_manager.h"
#include "game/world/buildings/resource_building.h"
#include "game/world/items/items.h"

namespace {

constexpr float TravelTime = 2;

void SayNotOpenYet() {
    constexpr int NotOpenText = 30;
    UIManager::It()->ShowTips(NotOpenText);
}

bool HaveGuardiansFallen() {
    return PlayerDatas::It().M1ToM2->Value().IsFinish();
}

} // namespace

void MiniMapContent::Open(bool) {
    SetActive(true);
}

void MiniMapContent::TeamToTransport(int transportIndex) {
    Startup::TeamTransport(transportIndex);
    const Ref<LoadingPanel> loading = UIManager::It()->LoadingPanel();
    // Open has to come before AutoAddProgress, because it sets the progress to 0 and that would
    // stop a rise already begun.
    loading->Open(false);
    // The bar follows the clock and not the journey: two seconds of rising, half a second full,
    // then the panel closes itself.
    loading->AutoAddProgress(TravelTime, true);
}

void MiniMap_ItemBase::OnCreate() {
    rootPanel = GetComponentInParent<MinimapPanel>();
}

void MiniMap_TransportItem::OnEnable() {
    isOpen = IsPointOpened();
    unlockFlag->SetActive(isOpen);
}

void MiniMap_TransportItem::OnStart() {
    button->onClick.Add(this, &MiniMap_TransportItem::OnTransportBtnClick);
}

bool MiniMap_TransportItem::IsPointOpened() const {
    const std::string& map = RootPanel()->currentMapContent()->sceneName;
    return PlayerDataHelper::GetMapData(map).OpenedTransports->Contains(transportIndex);
}

void MiniMap_TransportItem::OnTransportBtnClick() {
    // Asks the save again, since isOpen is only as fresh as the last OnEnable.
    if (!IsPointOpened()) {
        SayNotOpenYet();
        return;
    }
    const Ref<MiniMapContent> page = RootPanel()->currentMapContent();
    // On the map being played the team is just moved; a point of another map starts the game
    // there.
    if (Startup::CurrentMapName() == page->sceneName) {
        page->TeamToTransport(transportIndex);
    } else {
        Startup::StartGame(page->sceneName, transportIndex);
    }
    RootPanel()->Close();
}

void MiniMap_BuildingReourceUI::OnEnable() {
    const bool isUnlocked = PlayerDatas::It().unLineResourceData->Value()->unlockResourceBuildings.Contains(
        resourceBuilding->SaveKey());
    if (isUnlocked) icon->sprite = resourceBuilding->itemObj->Icon;
    // A locked building is hidden by its alpha and stays active, so OnEnable can reveal it the
    // next time the page is shown.
    CG->SetAlpha(isUnlocked ? 1 : 0);
}

void Map1ToMap2ButtonBinding::OnEnable() {
    openFlag->SetActive(HaveGuardiansFallen());
}

void Map1ToMap2ButtonBinding::OnStart() {
    GetComponent<Button>()->onClick.Add(this, &Map1ToMap2ButtonBinding::OnClick);
}

void Map1ToMap2ButtonBinding::OnClick() {
    if (HaveGuardiansFallen()) {
        // Raises the tower button's own event, so both ways in run the same listeners.
        UIManager::It()->GameControllPanel->TowerBtn->onClick.Raise();
    } else {
        SayNotOpenYet();
    }
    // A button without a MinimapPanel above it has nothing to close.
    if (RootPanel()) RootPanel()->Close();
}

REFLECT(MiniMapContent, Component) {
    FIELDS(sceneName);
}

REFLECT(MiniMap_ItemBase, Component) {}

REFLECT(MiniMap_TransportItem, MiniMap_ItemBase) {
    FIELDS(button, unlockFlag, transportIndex);
}

REFLECT(MiniMap_BuildingReourceUI, MiniMap_ItemBase) {
    FIELDS(CG, defaultSprite, icon, resourceBuilding);
}

REFLECT(Map1ToMap2ButtonBinding, MiniMap_ItemBase) {
    FIELDS(openFlag);
}
