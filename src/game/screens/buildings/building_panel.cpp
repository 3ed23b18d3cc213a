/*
 * Runs the panels of buildings that gain levels: it lists what the levels grant, offers the next
 * one and carries out the purchase. The saved level is the state they share; the views read it at
 * each refresh, and LevelUp raises it before it refreshes. Opening locks the hero's input and
 * closing releases it. The tribe's panel also shows its level in the title and checks on closing
 * whether to reveal a chest.
 */
#include "game/screens/buildings/building_panel.h"

#include "engine/content/reflect.h"
#include "engine/ui/text.h"
#include "game/core/language_config.h"
#include "game/core/utility.h"
#include "game/save/player_data_helper.h"
#include "game/screens/barracks/fighter_upgrade_content.h"
#include "game/screens/buildings/tribe_tips.h"
#include "game/screens/buildings/upgrade_content.h"
#include "game/services/analytics_mgr.h"
#include "game/ui/item_cells.h"
#include "game/units/hero/hero.h"
#include "game/world/buildings/building_obj.h"
#include "game/world/squad/team.h"
#include "game/world/treasure/map_chest.h"

using AllEnums::BuildID;

namespace {

constexpr int PropertiesText = 32;

constexpr int NewcomerTipLevel = 4;
constexpr int SpecialChestLevel = 2;
constexpr int SpecialChestIndex = -999;

} // namespace

bool BuildingPropsContent::GetAwardItem(Ref<ItemBaseObj> obj, const LevelUpData& levelData,
                                        PlayerDatas::ItemCountData& itemData) {
    for (const PlayerDatas::ItemCountData& award : levelData.awards) {
        if (award.obj != obj) continue;
        itemData = award;
        return true;
    }
    // A miss empties the output, so a struct that the caller uses again keeps no award from an
    // earlier item.
    itemData = {};
    return false;
}

void BuildingPropsContent::Init(BuildID id, Ref<BuildingObj> definition) {
    buildID = id;
    levelsConfig = definition;
    nameT->SetText(LanguageConfig::Get(PropertiesText));
}

void BuildingPropsContent::RefreshView() {
    Utility::DestroyList(items);
    // The rows come from the step that leaves level 1, so an item that only later steps award gets
    // no row. Where a step is missing, an empty one stands in: the last level then shows plain
    // amounts with no gain.
    const LevelUpData first = levelsConfig->StepFrom(1).value_or(LevelUpData());
    const LevelUpData next =
        levelsConfig->StepFrom(PlayerDataHelper::GetBuildingLevel(buildID)).value_or(LevelUpData());

    for (const PlayerDatas::ItemCountData& property : first.awards) {
        const Ref<ItemUI_mini> cell = CreateInstance(itemUI_MiniPrefab, ItemsContent);
        items.push_back(cell);
        const int held = property.obj->GetSaveCount();
        PlayerDatas::ItemCountData gain;
        // With 20 held and 5 in the next step this is WithGain(20, 5); if the next step does not
        // award the item, it is just 20.
        cell->Init(property.obj,
                   GetAwardItem(property.obj, next, gain) ? WithGain(held, gain.count) : ToText(held));
    }
}

void BuildingPanel::Init() {
    PopupPanel::Init();
    buildingObj = BuildingObj::Of(buildID);
    if (PropsContent) PropsContent->Init(buildID, buildingObj);
    if (titleT) titleT->SetText(buildingObj->DisplayName());
}

void BuildingPanel::Open(bool refresh) {
    PopupPanel::Open(refresh);
    *Hero::LockInput = true;
}

void BuildingPanel::Close() {
    PopupPanel::Close();
    *Hero::LockInput = false;
}

void BuildingPanel::RefreshView() {
    PopupPanel::RefreshView();
    if (PropsContent) PropsContent->RefreshView();
    TryShowUpgradeContent();
}

void BuildingPanel::ShowLevelInTitle() const {
    if (!titleT) return;
    titleT->SetText(buildingObj->DisplayName() + "(Lv" + ToText(PlayerDataHelper::GetBuildingLevel(buildID)) +
                    ")");
}

void BuildingPanel::TryShowUpgradeContent() {
    if (!UpgradeContent) return;
    const int level = PlayerDataHelper::GetBuildingLevel(buildID);
    if (const auto step = buildingObj->StepFrom(level)) {
        // The callback keeps the level that was on offer, which LevelUp uses only for its report.
        UpgradeContent->Show(*step, {this, [this, level] { LevelUp(level); }});
    } else {
        UpgradeContent->Hide();
    }
}

void BuildingPanel::LevelUp(int shownLevel) {
    // Read anew, and the saved level may be anything by now.
    PlayerDataHelper::ChangeBuildingLevel(buildID,
                                          SaturatingAdd(PlayerDataHelper::GetBuildingLevel(buildID), 1));
    // The call is virtual, so a derived panel's title shows the new level too, and the next step
    // is offered in place of the one just bought.
    RefreshView();
    if (buildID == BuildID::Tribe) Hero::Squad()->SoldierCountUpdate();
    // Reports the level before the purchase: going from 3 to 4 sends 3.
    AnalyticsMgr::DesignEvent("building_upgrade", {{"lv", shownLevel}, {"save_key", buildingObj->saveKey}});
}

Task BuildingPanel::TryShowTribeUpgradeTipsPanel() {
    // The level is tested at the time of the call, not after the wait, so a level gained while
    // waiting needs another call to count.
    if (PlayerDataHelper::GetBuildingLevel(BuildID::Tribe) < NewcomerTipLevel) co_return;
    // The exchange sets the flag and returns its old value: the first caller goes on to wait, and
    // those who come during the wait leave here.
    if (std::exchange(tipWaits, true)) co_return;
    // Being alive is tested first, so a panel destroyed during the wait is not asked for its node.
    co_await While([this] { return IsAlive() && Node().ActiveSelf(); });
    tipWaits = false;
    TribeTips::ShowNewcomer();
}

AutoSaveData<bool> TribeCenterPanel::SperChestShown() {
    return {Map_Chest::ClaimKey(SpecialChestIndex) + "_IsShow", false};
}

void TribeCenterPanel::SperChestCheck() {
    // Only the exact level counts: a panel opened at level 1 and closed at level 3 marks nothing.
    if (PlayerDataHelper::GetBuildingLevel(BuildID::Tribe) != SpecialChestLevel || *chestExist) return;
    // The claim is saved under the bare key and the reveal under the same key with a suffix. A
    // chest already claimed is not revealed again.
    if (AutoSaveData<bool>(Map_Chest::ClaimKey(SpecialChestIndex), false).Value()) return;
    SperChestShown().SetValue(true);
    *chestExist = true;
}

void TribeCenterPanel::RefreshView() {
    BuildingPanel::RefreshView();
    ShowLevelInTitle();
}

void TribeCenterPanel::Close() {
    BuildingPanel::Close();
    SperChestCheck();
}

REFLECT(BuildingPropsContent, UIBase) {
    FIELDS(nameT, ItemsContent, itemUI_MiniPrefab);
}

REFLECT(BuildingPanel, PopupPanel) {
    FIELDS(buildID, UpgradeContent, PropsContent, titleT);
    METHODS(TryShowTribeUpgradeTipsPanel);
}

REFLECT(TribeCenterPanel, BuildingPanel) {}
