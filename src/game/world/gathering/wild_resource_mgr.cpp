/*
 * Fills pools of gatherables and chests, shows a share of each pool shortly after the start, and
 * answers the hiding of a member by looking for another to show. Members join through AddItem and
 * are matched to pools by item and group, or for chests by group alone. The share is drawn one
 * frame after OnStart, so a member has to join before then to take part. From then on ItemHide
 * passes each spent member to the pools that match it.
 */
#include "game/world/gathering/wild_resource_mgr.h"

#include <algorithm>

#include "engine/content/reflect.h"
#include "game/core/utility.h"
#include "game/units/hero/hero.h"
#include "game/world/gathering/interactive_item.h"
#include "game/world/items/items.h"
#include "game/world/treasure/map_chest.h"

namespace {

/// Nothing grows back nearer to the hero than this.
constexpr float RespawnDistance = 30;

PerRun<Ref<WildResourceMgr>> instance;

/// Equal weights keep their order.
List<Ref<InteractiveItem>> HeaviestFirst(const List<Ref<InteractiveItem>>& items) {
    const auto heavier = [](const auto& a, const auto& b) { return a->Spawn_Weight > b->Spawn_Weight; };
    List<Ref<InteractiveItem>> sorted;
    for (const Ref<InteractiveItem>& item : items) {
        // upper_bound inserts behind items of equal weight: weights 1, 3, 3 come out as 3, 3, 1,
        // with the two 3s in their former order.
        sorted.insert(std::upper_bound(sorted.begin(), sorted.end(), item, heavier), item);
    }
    return sorted;
}

} // namespace

bool WildResourceConfig::Accepts(const InteractiveItem& item) const {
    return item.MainItemObj() == itemObj && item.GroupID == GroupID;
}

void WildResourceConfig::AwakeSpawn() {
    // Taken from the members that have joined so far: 10 of them at a ratio of 0.5 give 5.
    const int share = ToInt(static_cast<float>(interactiveItems.Count()) * SpawnRatio);
    // The shuffle has to come before the sort. The sort keeps equal weights in their shuffled
    // order, which is what makes the choice among them random.
    Utility::ShufferList(interactiveItems);
    interactiveItems = HeaviestFirst(interactiveItems);
    for (int i = 0; i < std::min(share, interactiveItems.Count()); ++i) interactiveItems[i]->Spawn();
}

void WildResourceConfig::OneHide(Ref<InteractiveItem> item) {
    const Vec3 heroPosition = Hero::GetHeroPosition();
    // Searches in list order, which AwakeSpawn left heaviest first, and stops at the first empty
    // member beyond the respawn distance. If none qualifies, nothing is shown in exchange.
    for (const Ref<InteractiveItem>& member : interactiveItems) {
        if (member == item || !member->ResourcesEmpty) continue;
        if (Distance(member->Position(), heroPosition) <= RespawnDistance) continue;
        member->Spawn();
        return;
    }
}

Ref<WildResourceMgr> WildResourceMgr::It() {
    return *instance;
}

void WildResourceMgr::OnCreate() {
    *instance = this;
}

void WildResourceMgr::OnStart() {
    StartRoutine(SpawnOnceAllHaveJoined());
}

Routine WildResourceMgr::SpawnOnceAllHaveJoined() {
    co_await NextFrame();
    for (WildResourceConfig& pool : wildResourceConfigs) pool.AwakeSpawn();
    for (const Shared<MapChestConfig>& pool : mapChestConfigs) pool->AwakeSpawn();
}

void WildResourceMgr::AddItem(Ref<InteractiveItem> item) {
    for (WildResourceConfig& pool : wildResourceConfigs) {
        if (pool.Accepts(*item)) pool.interactiveItems.push_back(item);
    }
}

void WildResourceMgr::ItemHide(Ref<InteractiveItem> item) {
    for (WildResourceConfig& pool : wildResourceConfigs) {
        if (pool.Accepts(*item)) pool.OneHide(item);
    }
}

void WildResourceMgr::AddItem(Ref<Map_Chest> chest) {
    for (const Shared<MapChestConfig>& pool : mapChestConfigs) {
        if (pool->GroupID == chest->GroupID) pool->chestItems.push_back(chest);
    }
}

void WildResourceMgr::ItemHide(Ref<Map_Chest> chest) {
    for (const Shared<MapChestConfig>& pool : mapChestConfigs) {
        if (pool->GroupID == chest->GroupID) pool->OneHide(chest);
    }
}

REFLECT(WildResourceConfig) {
    FIELDS(itemObj, GroupID, SpawnRatio);
}

REFLECT(WildResourceMgr, Component) {
    FIELDS(wildResourceConfigs, mapChestConfigs);
}
