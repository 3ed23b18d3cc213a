/*
 * Answers questions about the player's items, buildings, timers and maps from the dictionaries of
 * PlayerDatas, and makes the changes to them. Records are handed out as copies, so a change means
 * getting one, altering it and setting it again, and the set both announces and stores it. Costs
 * and awards go through AddCount on each item instead. An award is first resolved into the items
 * that are really given, and the reward dialog shows that list.
 */
#include "game/save/player_data_helper.h"

#include <algorithm>

#include "engine/ui/controls.h"
#include "engine/ui/layout.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/core/loom.h"
#include "game/core/startup.h"
#include "game/screens/hud/top_bar.h"
#include "game/ui/item_cells.h"
#include "game/ui/publish_panel.h"
#include "game/ui/ui_manager.h"
#include "game/world/buildings/building_obj.h"
#include "game/world/items/items.h"
#include "game/world/squad/team.h"

namespace PlayerDataHelper {

namespace {

using ItemCounts = List<PlayerDatas::ItemCountData>;

constexpr int RewardTitleText = 401;
constexpr Vec2 RewardDialogWidening{500, 0};
// In real seconds, since the dialog stops the game.
constexpr float HeaderEffectDelay = 0.1f;
constexpr float CloseButtonDelay = 0.5f;

std::string SceneNameFor(Ref<SceneObject> go) {
    return go ? go->GetScene()->Name() : Startup::CurrentMapName();
}

void RefreshCounter(Ref<ItemObj> item, bool animated) {
    UIManager::It()->StartTopContent->UpdateItemShow(item, animated);
}

// Three of an item that cannot heap become three list entries of 1, each from its own call of
// ResultInstance, while three of one that can become a single entry of 3. The first result only
// decides between the two when the item cannot heap.
void Grant(const PlayerDatas::ItemCountData& entry, ItemCounts& granted) {
    const auto add = [&](Ref<ItemBaseObj> item, int count) {
        granted.push_back({item, count});
        item->AddCount(count);
    };
    const Ref<ItemBaseObj> resolved = entry.obj->ResultInstance();
    if (!resolved->CanHeap()) {
        for (int i = 0; i < entry.count; ++i) add(entry.obj->ResultInstance(), 1);
        return;
    }
    add(resolved, entry.count);
    if (const Ref<ItemObj> plain = entry.obj.As<ItemObj>()) RefreshCounter(plain, true);
}

Ref<PublishPanel> OpenUnfoldingDialog(const std::string& title) {
    const Ref<UIManager> ui = UIManager::It();
    const Ref<PublishPanel> prefab = ui->PublishPanelPrefab;
    // The animation is set on the shared prefab because the panel is made and shown in one call.
    // It has to be put back afterwards, or later panels from this prefab would unfold as well.
    const auto usual = std::exchange(prefab->showAnimType, PopupPanel::ShowAnimType::ScaleY);
    const Ref<PublishPanel> dialog = ui->ShowPublishPanel(title);
    prefab->showAnimType = usual;
    return dialog;
}

void ShowRewardDialog(ItemCounts granted) {
    const Ref<PublishPanel> dialog = OpenUnfoldingDialog(LanguageConfig::Get(RewardTitleText));
    const Ref<ItemGridContent> grid = dialog->AddCustomChild(
        Registry().Get("ItemListShowContent")->GetComponent<ItemGridContent>(), dialog->itemContent);
    grid->Show(std::move(granted));

    // The exit buttons stay off until the last call below turns them on, half a second later.
    dialog->SetExitBtn(false);
    Widget& body = dialog->VerticalLayout->Rectangle();
    body.SetSizeDelta(body.SizeDelta() + RewardDialogWidening);

    if (const Ref<SceneObject> effect = grid->headEffectGo) {
        const auto moveBehindWindow = [dialog, effect] {
            // The parent is set first, because the local position counts from it: zero then means
            // the origin of the second exit button's node.
            effect->SetParent(dialog->ExitBtns[1]->Node());
            effect->SetLocalPosition({});
        };
        Loom::RunInMainThread({dialog, moveBehindWindow}, HeaderEffectDelay, true);
    }
    Loom::RunInMainThread({dialog, [dialog] { dialog->SetExitBtn(true); }}, CloseButtonDelay, true);
}

} // namespace

PlayerDatas::ItemSaveData GetItem(Ref<ItemObj> obj) {
    AutoSaveDic<PlayerDatas::ItemSaveData>& records = *Center().ItemSaveDatas;
    // A first question about an item therefore writes and announces a record. With an InitCount of
    // 5 and a maxCount of 100 it is {5, 100, false}. The capacity is copied this once, so a later
    // change in the definition does not reach an existing record.
    if (!records.Contains(obj->saveKey)) {
        records.Set(obj->saveKey, {.count = obj->InitCount, .maxCount = obj->maxCount});
    }
    return records.Get(obj->saveKey);
}

void SetItem(Ref<ItemObj> obj, PlayerDatas::ItemSaveData itemData) {
    Center().ItemSaveDatas->Set(obj->saveKey, itemData);
    // Raised after the record is set, so a listener that calls GetItem sees the new count.
    Team::OnResourceChange->Raise();
}

void AddItem(Ref<ItemBaseObj> obj, int count) {
    obj->AddCount(count);
}

bool HasEnoughItem(Ref<ItemObj> obj, int count) {
    return GetItem(obj).count >= count;
}

// Entries are not added up: with 10 in hand, two entries of 6 for one item both pass. An empty
// list passes too.
bool HasEnoughItems(const ItemCounts& allItems) {
    return std::ranges::all_of(allItems, [](const PlayerDatas::ItemCountData& entry) {
        const Ref<ItemObj> plain = entry.obj.As<ItemObj>();
        return !plain || HasEnoughItem(plain, entry.count);
    });
}

bool UseItems(const ItemCounts& allItems) {
    // Each payment is announced, and a listener may rebuild the caller's list.
    for (const PlayerDatas::ItemCountData& entry : ItemCounts(allItems)) {
        if (const Ref<ItemObj> plain = entry.obj.As<ItemObj>()) {
            // The multiplication saturates because the lowest int has no positive counterpart; 3
            // simply becomes -3.
            plain->AddCount(SaturatingMultiply(entry.count, -1));
            RefreshCounter(plain, false);
        } else {
            // Such an entry stays unpaid, the remaining ones are still paid, and the result is
            // true all the same.
            Log::Error("不可以消耗非ItemObj类型, 此类型 =" + entry.obj->ClassName());
        }
    }
    Team::OnResourceChange->Raise();
    return true;
}

bool CheckItemMax(Ref<ItemObj> obj) {
    // The definition decides whether there is a capacity at all, but the count is measured against
    // the record's own maxCount. 120 of 100 is cut to 100 and gives true. A record within its
    // capacity is still set again, and so announced.
    if (obj->maxCount <= 0) return false;
    PlayerDatas::ItemSaveData record = GetItem(obj);
    const bool overfull = record.count > record.maxCount;
    if (overfull) record.count = Clamp(record.count, 0, record.maxCount);
    SetItem(obj, record);
    return overfull;
}

void GetAward(const ItemCounts& awardItems, bool showUI) {
    ItemCounts granted;
    // Loops over a copy for the same reason as UseItems: granting may change the list that the
    // caller passed.
    for (const PlayerDatas::ItemCountData& entry : ItemCounts(awardItems)) Grant(entry, granted);
    if (showUI) ShowRewardDialog(std::move(granted));
}

int GetMapLevel() {
    return Center().CurrentMapLevel->Value();
}

int GetBuildingLevel(AllEnums::BuildID buildID) {
    // The level is filed under the definition's saveKey and not under the BuildID, so a changed
    // saveKey loses sight of the saved level.
    return Center().BuildsLevel->Get(Registry().GetBuildingObj(buildID)->saveKey);
}

void ChangeBuildingLevel(AllEnums::BuildID buildID, int level) {
    Center().BuildsLevel->Set(Registry().GetBuildingObj(buildID)->saveKey, level);
}

int GetTimer(const std::string& key) {
    return Center().timers->Get(key);
}

void SetTimer(const std::string& key, int value) {
    Center().timers->Set(key, value);
}

PlayerDatas::MapData GetMapData(const std::string& sceneName) {
    AutoSaveDic<PlayerDatas::MapData>& maps = *Center().MapDatas;
    if (!maps.Contains(sceneName)) {
        Log::Error(sceneName + " 的mapdata数据初始化");
        // Get adds a copy of the dictionary's default, and that copy still shares the default's
        // lists. Init replaces them, or a flag set on one new map would appear on the others.
        maps.Set(sceneName, maps.Get(sceneName).Init());
    }
    return maps.Get(sceneName);
}

PlayerDatas::MapData GetCurrentMapData(Ref<SceneObject> go) {
    return GetMapData(SceneNameFor(go));
}

// Changes to the lists of a copy from GetMapData are already in the stored record, but only this
// call writes them. A change to cc needs it to reach the record at all.
void SetCurrentMapData(PlayerDatas::MapData mapData, Ref<SceneObject> go) {
    Center().MapDatas->Set(SceneNameFor(go), std::move(mapData));
}

} // namespace PlayerDataHelper
