/*
 * Makes the component reachable through It and starts the ad SDK as soon as the object is created,
 * then leaves the tasks to a routine that waits a few seconds after OnStart.
 */
#include "game/core/game_manager.h"

#include "engine/content/reflect.h"
#include "game/services/ad_network_sdk_manager.h"
#include "game/services/ads_bridge.h"
#include "game/world/items/items.h"

namespace {

constexpr float TaskStartDelay = 3;

PerRun<Ref<GameMamager>> instance;

} // namespace

Ref<GameMamager> GameMamager::It() {
    return *instance;
}

PlayerDatas::ItemCountData GameMamager::TimeToFood(int time) const {
    for (const Ref<ItemObj>& item : PrefabList->itemObjs) {
        if (item->saveKey == "food") return {item, time};
    }
    return {nullptr, time};
}

void GameMamager::OnCreate() {
    *instance = this;
    Init();
}

void GameMamager::Init() {
    AdNetworkSdkManager::It().Init(AdsBridge::It());
}

void GameMamager::OnStart() {
    StartRoutine(StartGameTasks());
}

Routine GameMamager::StartGameTasks() {
    co_await Seconds(TaskStartDelay);
    // Until the delay is over nothing has been added here, so GetGameTask cannot find these tasks
    // during the first seconds.
    for (const Ref<GameTask>& task : PrefabList->GameTasks) GameTasks.push_back(Instantiate(task, Node()));
}

REFLECT(GameTask, Component) {}

REFLECT(GameMamager, Component) {
    FIELDS(PrefabList);
}
