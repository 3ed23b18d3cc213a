// How what the player finds in the world reaches the bag.

#include "engine/render/sprite_renderer.h"
#include "game/core/game_manager.h"
#include "game/core/wait_time.h"
#include "game/rpg/equipment_obj.h"
#include "game/save/player_data_helper.h"
#include "game/screens/hud/top_bar.h"
#include "game/ui/ui_manager.h"
#include "game/units/hero/hero.h"
#include "game/world/items/items.h"
#include "game/world/squad/item_drops.h"
#include "game/world/squad/team.h"

namespace {

/// The gap between the first two units of a gain that does not heap, and the factor for each next gap.
constexpr float FirstUnitGap = 0.2f;
// The nominal gaps run 0.2, 0.18, 0.162 and so on. Their sum stays under 0.2 / (1 - 0.9) = 2
// seconds, however many units there are.
constexpr float UnitGapFactor = 0.9f;

constexpr float ThrowUpSpeed = 15;
constexpr float DropLifetime = 1800;

/// Plain resources add up in one entry, and every other drop has its own.
void AddToTowerTally(Ref<ItemBaseObj> item, int count) {
    using Entry = PlayerDatas::TowerSaveData::GamingAwardData;
    auto& run = *PlayerDatas::It().TowerData;
    List<Shared<Entry>>& tally = run.Value()->awardDataGamingStatis;

    const auto known = std::find_if(tally.begin(), tally.end(), [&](const Shared<Entry>& entry) {
        return entry->objSaveKey == item->saveKey;
    });
    if (known != tally.end() && item.As<ItemObj>()) {
        (*known)->count = SaturatingAdd((*known)->count, count);
    } else {
        tally.push_back(MakeShared<Entry>(Entry{item->saveKey, count}));
        Log::Error("增加统计  " + item->saveKey);
    }
    // The tally was changed in place through a reference, so the change has to be announced by
    // hand.
    run.OnValueChange();
}

// Runs as the callback of a drop, so the gain is recorded when that calls it and not when the drop
// is thrown. An item without a save key is still added to the bag but stays out of the tower's
// tally.
void GrantDrop(Ref<ItemBaseObj> item, int count) {
    PlayerDataHelper::AddItem(item, count);
    if (const Ref<ItemObj> resource = item.As<ItemObj>())
        UIManager::It()->StartTopContent->UpdateItemShow(resource, true);
    if (GameMamager::InTower() && !item->saveKey.empty()) AddToTowerTally(item, count);
}

} // namespace

bool Team::GetResource(Vec3 worldPos, Ref<ItemBaseObj> obj, int count, Ref<Sprite> customUI, int animCount,
                       std::string sourceName) {
    // A single unit passes this test, which ends the recursion through GetResource_NotCanHeap.
    // That task is not awaited, so the true comes back before all units are granted.
    if (count >= 2 && !obj->CanHeap()) {
        GetResource_NotCanHeap(worldPos, obj, count, customUI, animCount, std::move(sourceName));
        return true;
    }

    obj = obj->ResultInstance();
    const Ref<ItemObj> resource = obj.As<ItemObj>();
    // In the tower even plain resources become drops, since only GrantDrop writes the tally.
    if (!resource || GameMamager::InTower()) {
        CreateItemDropAnim(worldPos, obj, count, customUI);
        return true;
    }

    // The record is written before the sprites start, so the gain does not depend on the
    // animation.
    PlayerDataHelper::AddItem(resource, count);
    PlayerDataHelper::CheckItemMax(resource);
    UIManager::It()->StartTopContent->CreateItemEnterBagAnim(resource, worldPos, 0, customUI, animCount);
    return true;
}

Task Team::GetResource_NotCanHeap(Vec3 worldPos, Ref<ItemBaseObj> obj, int count, Ref<Sprite> customUI, int,
                                  std::string sourceName) {
    float gap = FirstUnitGap;
    // The squad may be destroyed during the wait, so its life is tested again before each unit.
    for (int unit = 0; unit < count && IsAlive(); ++unit) {
        GetResource(worldPos, obj->ResultInstance(), 1, customUI, 1, sourceName);
        co_await WaitTime(gap, false);
        gap *= UnitGapFactor;
    }
}

void Team::CreateItemDropAnim(Vec3 worldPos, Ref<ItemBaseObj> obj, int count, Ref<Sprite>) {
    const Ref<ItemDropEffect_3D> drop =
        Instantiate(obj->OverrideDropEffectPrefab ? obj->OverrideDropEffectPrefab : ItemDropEffect_3DPrefab);
    ExistDropItemss.push_back(drop);
    drop->sprite->sprite = obj->Icon;

    const Vec2 heading = Random::InsideUnitCircle();
    // The heading is at most 1 long, so the sideways speed stays within 6. A heading of (0.5, 0)
    // and a factor of 4 give a throw of {2, 15, 0}.
    const Vec2 sideways = heading * Random::Range(3.f, 6.f);
    drop->Node().SetPosition(worldPos + Axis::Up);
    drop->SetQuality(obj.As<RPG::EquipmentObj>() ? obj->Quality : -1);
    drop->Shoot(worldPos + Axis::Up * 2.f, {sideways.x, ThrowUpSpeed, sideways.y},
                [obj, count] { GrantDrop(obj, count); });
    Destroy(drop->Node(), DropLifetime);
}

Task Team::GetAllDropByEffect() {
    // Ends up as the time of the last live drop in the list plus a margin, or 0 when none is left.
    float flight = 0;
    for (const Ref<ItemDropEffect_3D>& drop : ExistDropItemss) {
        if (!drop) continue;
        drop->MoveToTransform(Hero::Instance()->Node());
        flight = drop->flyTime + 0.1f;
    }
    co_await Seconds(flight);
    // Those that are late stay listed, so that leaving the floor still grants them.
    std::erase_if(ExistDropItemss, [](const Ref<ItemDropEffect_3D>& drop) { return !drop; });
}

void Team::ForceGetAllDropItem() {
    // The list is emptied before the loop, so nothing that a collected drop sets off can disturb
    // the iteration.
    for (const Ref<ItemDropEffect_3D>& drop : std::exchange(ExistDropItemss, {})) {
        if (drop) drop->Collect();
    }
}
