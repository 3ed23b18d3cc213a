/*
 * Shows what the resource buildings have produced since the last collection and pays it out, on a
 * tab of the storehouse's panel. Each item has one row that holds both its widgets and its
 * production figures. Open gathers the buildings and the figures, RefreshView turns the elapsed
 * time into amounts, and AwardFunc pays them, restarts the clock and closes the panel. The last
 * two work with the figures that Open left in the rows, so Open has to come first.
 */
#include "game/screens/buildings/storehouse_panel.h"

#include <algorithm>

#include "engine/content/reflect.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/core/language_config.h"
#include "game/screens/hud/top_bar.h"
#include "game/services/analytics_mgr.h"
#include "game/services/reward_ads_button.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"
#include "game/world/buildings/resource_building.h"
#include "game/world/items/items.h"
#include "game/world/maps/map_data_obj.h"
#include "game/world/squad/team.h"

namespace {

constexpr int ProductionText = 181;
constexpr int BuildingsText = 184;
constexpr int NoProductionYetText = 185;

constexpr int StoreTab = 0;
constexpr int ProductionTab = 1;
constexpr int MostSprites = 10;

} // namespace

float UnlineResourceManagerContent::ItemData::Accrued(int elapsed) const {
    // At a speed of 0.5 and a max of 200, 100 seconds give 50 and 1000 seconds give 200. The lower
    // bound turns a negative elapsed time into 0.
    return Clamp(addSpeed * static_cast<float>(elapsed), 0, static_cast<float>(max));
}

void UnlineResourceManagerContent::Init() {
    // These items have a row from the start, even with no unlocked building; Open adds rows for
    // others when it meets them.
    for (const Ref<ItemObj>& item : initShowTypes) itemdatas.Add(item, CreateItemUI(item));
    awardBtn->onClick.Add(this, [this] {
        AnalyticsMgr::DesignEvent("free_award_unline_resource");
        AwardFunc(false);
    });
    awardAdsBtn->OnSeccessCustomEvent.Add(this, [this] { AwardFunc(true); });
}

UnlineResourceManagerContent::ItemData UnlineResourceManagerContent::CreateItemUI(Ref<ItemObj> item) const {
    ItemData row;
    row.go = Instantiate(itemPrefab, itemContent);
    // The prefab's children are found by position: the name first, the unlock text second and the
    // icon third. Reordering them in the prefab breaks this method.
    row.nameT = row.go->Child(0)->GetComponent<Text>();
    row.unlockDescT = row.go->Child(1)->GetComponent<Text>();
    row.slider = row.go->GetComponentInChildren<Slider>();
    row.sliderFg = row.slider->fill->GetComponent<Image>();
    row.sliderValueT = row.slider->GetComponentInChildren<Text>();

    row.go->Child(2)->GetComponent<Image>()->sprite = item->Icon;
    // A copy of an inactive template starts out inactive too, so it is switched on here.
    row.go->SetActive(true);
    row.nameT->SetText(LanguageConfig::Get(item->nameID) + LanguageConfig::Connect() +
                       LanguageConfig::Get(ProductionText));
    return row;
}

void UnlineResourceManagerContent::Open() {
    SetActive(true);
    for (auto& [item, row] : itemdatas) {
        // The rows outlive an opening, so the old tallies must go first, or 4 buildings would read
        // as 8 the second time.
        row.buildingTotalCount = 0;
        row.unlockObj.clear();
    }
    for (const Ref<ResourceBuildingObj>& kind : OfflineProduction::UnlockedKinds()) {
        if (!itemdatas.Contains(kind->itemObj)) itemdatas.Add(kind->itemObj, CreateItemUI(kind->itemObj));
        itemdatas.At(kind->itemObj).unlockObj.push_back(kind);
    }
    // Comes after the loop that adds rows, since buildings are counted only for items that already
    // have one.
    CountBuildingsOnMaps();
    for (auto& [item, row] : itemdatas) {
        row.Compute(row.addSpeed, row.max);
        // With 2 unlocked and 5 on the saved maps the text ends in 2/5.
        row.unlockDescT->SetText(FormatText("{0}:{1}/{2}", LanguageConfig::Get(BuildingsText),
                                            row.unlockObj.Count(), row.buildingTotalCount));
    }
}

void UnlineResourceManagerContent::CountBuildingsOnMaps() {
    const List<Ref<MapDataObj>>& maps = Registry().MapDataObjs;
    for (const std::string& name : PlayerDatas::It().MapDatas->Value().Keys()) {
        const auto map = std::ranges::find_if(maps, [&](const auto& each) { return each->mapName == name; });
        // A map name in the save that has no definition is passed over.
        if (map == maps.end()) continue;
        for (const auto& [item, count] : (*map)->resourceBuildingCounts) {
            if (ItemData* row = itemdatas.Find(item.As<ItemObj>())) row->buildingTotalCount += count;
        }
    }
}

void UnlineResourceManagerContent::RefreshView() {
    const int elapsed = OfflineProduction::SecondsSinceCollection();
    for (const auto& [item, row] : itemdatas) {
        const float accrued = row.Accrued(elapsed);
        const auto capacity = static_cast<float>(row.max);
        // The test avoids a division by zero for a row that has no capacity.
        row.slider->SetValue(row.max > 0 ? accrued / capacity : 0);
        row.sliderValueT->SetText(ToText(ToInt(accrued)) + "/" + ToText(row.max));
        // Red means that the store is full and gains no more; a capacity of 0 counts as full.
        row.sliderFg->SetColor(accrued < capacity ? Colors::Green : Colors::Red);
    }
}

void UnlineResourceManagerContent::AwardFunc(bool isDouble) {
    // Read once before the loop, so that the same span of time is paid for all items.
    const int elapsed = OfflineProduction::SecondsSinceCollection();
    const Ref<Hero> hero = Hero::Instance();
    for (const auto& [item, row] : itemdatas) {
        // Doubling comes after the cap and before the conversion to a whole number: a full 200
        // pays 400, and 2.5 pays 5.
        const int count = ToInt(row.Accrued(elapsed) * (isDouble ? 2.f : 1.f));
        // The sprites are limited but the amount is not: 250 are paid in full with 10 sprites.
        if (count > 0)
            hero->team->GetResource(hero->Position(), item, count, {}, std::min(count, MostSprites));
    }
    // Restarting the clock after the payout keeps the same time from being paid twice.
    OfflineProduction::Restart();
    GetComponentInParent<PopupPanel>()->Close();
}

void GameStoreHousePanel::Init() {
    BuildingPanel::Init();
    content2->Init();
    TabControl->OnTabChange.Add(this, &GameStoreHousePanel::OnTabChange);
}

void GameStoreHousePanel::Open(bool refresh) {
    BuildingPanel::Open(refresh);
    // Set before the tab is chosen, because OnTabChange consults it. It then holds for the whole
    // opening.
    UnlineResourceContentIsUnlock = OfflineProduction::HasBegun();
    TabControl->SetTabOn(StoreTab, true);
}

void GameStoreHousePanel::RefreshView() {
    BuildingPanel::RefreshView();
    // A level bought in this panel ends in a refresh, so the top bar's items are brought up to
    // date with it.
    UIManager::It()->StartTopContent->UpdateAllItemShow();
    ShowLevelInTitle();
}

void GameStoreHousePanel::OnTabChange(int previous, int current) {
    if (current == ProductionTab && !UnlineResourceContentIsUnlock) {
        UIManager::It()->ShowTips(NoProductionYetText);
        // Goes back to the tab that was open and returns before the order of the tabs or the
        // contents change.
        TabControl->SetTabOn(previous, false);
        return;
    }

    // The tabs overlap, and the open one lies on top.
    const List<Ref<TabToggle>>& tabs = TabControl->TabToggles();
    if (tabs.HasIndex(previous)) tabs[previous]->Node().SetAsFirstSibling();
    tabs[current]->Node().SetAsLastSibling();

    if (current == StoreTab) {
        content1->SetActive(true);
        content2->SetActive(false);
    } else if (current == ProductionTab) {
        content1->SetActive(false);
        // Open also makes the content visible and gathers its figures anew each time the tab is
        // chosen.
        content2->Open();
    }
}

REFLECT(UnlineResourceManagerContent, UIBase) {
    FIELDS(itemContent, itemPrefab, awardBtn, awardAdsBtn, initShowTypes);
}

REFLECT(GameStoreHousePanel, BuildingPanel) {
    FIELDS(content1, content2, TabControl);
}
