/*
 * Works out what the repaired resource buildings have made from a single saved moment, and puts a
 * button on the HUD once every item has reached its capacity. Nothing is accumulated: the seconds
 * since that moment, times the joint rate of an item's kinds, are compared with their joint
 * capacity. The task groups the unlocked kinds by item when it starts, takes in later repairs as
 * they are reported, and judges anew in its tick. A click removes the button, pauses the check and
 * offers the way to the storehouse.
 */
#include "game/world/buildings/offline_production.h"

#include <algorithm>

#include "engine/content/reflect.h"
#include "engine/ui/controls.h"
#include "game/core/utility.h"
#include "game/save/player_data_helper.h"
#include "game/screens/buildings/tribe_tips.h"
#include "game/screens/hud/building_btn.h"
#include "game/screens/hud/control_panel.h"
#include "game/ui/ui_manager.h"
#include "game/world/buildings/building_model.h"
#include "game/world/buildings/resource_building.h"
#include "game/world/items/items.h"

using AllEnums::BuildID;

namespace {

constexpr int StoreIsFullText = 190;

/// On a map without a storehouse, the way there leads through the travel map.
void ShowWayToStorehouse() {
    if (BuildingModel::GuideHeroTo(BuildID::StoreHouse)) return;
    const Ref<GameControllPanel> controls = UIManager::It()->GameControllPanel;
    // Only the first matching button is clicked. Without one, nothing happens.
    for (const Ref<BuildingBtn>& button : controls->GetComponentsInChildren<BuildingBtn>()) {
        if (button->buildID == BuildID::Transport) return button->OnClick();
    }
}

} // namespace

namespace OfflineProduction {

bool HasBegun() {
    return PlayerDatas::It().timers->Contains(TimerKey);
}

void Restart() {
    // The amounts of all items derive from this moment, so overwriting it empties them together.
    PlayerDataHelper::SetTimer(TimerKey, Utility::CurrentTime());
}

int SecondsSinceCollection() {
    // Reading an absent timer would add it, and so begin the production.
    return HasBegun() ? Utility::SecondsBetween(PlayerDataHelper::GetTimer(TimerKey), Utility::CurrentTime())
                      : 0;
}

List<Ref<ResourceBuildingObj>> UnlockedKinds() {
    const List<Ref<ResourceBuildingObj>>& known = Registry().ResourceBuildingObjs;
    List<Ref<ResourceBuildingObj>> kinds;
    for (const std::string& key : PlayerDatas::It().unLineResourceData->Value()->unlockResourceBuildings) {
        const auto found =
            std::ranges::find_if(known, [&](const auto& kind) { return kind->savekey == key; });
        if (found != known.end()) kinds.push_back(*found);
    }
    return kinds;
}

void Group::Compute(float& addSpeed, int& max) const {
    addSpeed = 0;
    max = 0;
    for (const Ref<ResourceBuildingObj>& kind : unlockObj) {
        addSpeed += kind->GeneratedSpeed;
        max += kind->UnlineMaxCapasity;
    }
}

} // namespace OfflineProduction

void UnlineResourceFulledCheckTask::OnStart() {
    itemdatas.clear();
    for (const Ref<ResourceBuildingObj>& kind : OfflineProduction::UnlockedKinds()) {
        itemdatas[kind->itemObj].unlockObj.push_back(kind);
    }
    GameMamager::It()->gameType.AddObserver(this, [this](const EventArgs&) {
        // The hot key exists only while the store is full, hence the test.
        if (hotKey) hotKey->SetActive(!GameMamager::InTower());
    });
}

void UnlineResourceFulledCheckTask::OnResourceBuildingFixed(Ref<ResourceBuilding> building) {
    const Ref<ResourceBuildingObj> kind = building->resourceBuildingObj;
    // ResourceBuilding reports a kind only when it is first unlocked. A second entry would count
    // its rate and capacity twice.
    itemdatas[kind->itemObj].unlockObj.push_back(kind);
}

void UnlineResourceFulledCheckTask::Tick() {
    const int now = Utility::CurrentTime();
    if (!OfflineProduction::HasBegun() || nextStartCheckTipsTime > now) return;
    if (IsFull()) {
        if (!hotKey) ShowHotKey();
    } else if (hotKey) {
        // Passing the present moment leaves no pause, so the check goes on in the next tick.
        RemoveHotKey(now);
    }
}

bool UnlineResourceFulledCheckTask::IsFull() const {
    const auto elapsed = static_cast<float>(OfflineProduction::SecondsSinceCollection());
    for (const auto& [item, group] : itemdatas) {
        float rate = 0;
        int capacity = 0;
        group.Compute(rate, capacity);
        // One item with room left is enough. Kinds that make 1 and 2 per second with capacities of
        // 100 and 50 join to 3 per second and 150, which is full after 50 seconds.
        if (rate * elapsed < static_cast<float>(capacity)) return false;
    }
    return true;
}

void UnlineResourceFulledCheckTask::ShowHotKey() {
    hotKey = Instantiate(hotKeyPrefab, UIManager::It()->RightTopBtnContent);
    hotKey->onClick.Add(this, &UnlineResourceFulledCheckTask::OnHotKeyClick);
    Log::Error("离线资源已满，请尽快收集");
}

void UnlineResourceFulledCheckTask::RemoveHotKey(double nextCheck) {
    Utility::DestroyObjectOf(std::exchange(hotKey, nullptr));
    nextStartCheckTipsTime = nextCheck;
}

void UnlineResourceFulledCheckTask::OnHotKeyClick() {
    // With the default gap of 1800 the button stays away for half an hour, even though the store
    // is still full.
    RemoveHotKey(Utility::CurrentTime() + static_cast<double>(tipsGap));
    TribeTips::ShowAdvice(StoreIsFullText, &ShowWayToStorehouse);
}

REFLECT(UnlineResourceFulledCheckTask, GameTask) {
    FIELDS(tipsGap, hotKeyPrefab);
}
