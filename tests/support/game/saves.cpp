/*
 * Writes progress straight into the shared PlayerDatas, in three layers: the top save begins with
 * the late one, which begins with the rich one. Later writes replace earlier ones, so a layer must
 * run before the values that override it. Lists and records changed in place through Value() need
 * a Save() afterwards, while the other entries are stored by Set or SetValue.
 */
#include "support/game/saves.h"

#include <limits>

#include "game/core/game_manager.h"
#include "game/rpg/equipment_obj.h"
#include "game/save/player_data_helper.h"
#include "game/units/role_obj.h"
#include "game/units/spells/skill_obj.h"
#include "game/world/items/items.h"
#include "support/game/game_fixture.h"

namespace {

constexpr int Plenty = 3000;

void RebuildVillage() {
    constexpr int Waygate = 5;
    PlayerDatas::MapData everywhere = PlayerDatas::It().GlobalMapData->Value();
    everywhere.MapFixableIndexs->push_back(Waygate);
    PlayerDatas::It().GlobalMapData->SetValue(everywhere);

    // The producers are left as ruins, since a repair is what starts one.
    const PlayerDatas::MapData valley = PlayerDataHelper::GetMapData("1");
    *valley.MapFixableIndexs = {1, 2, 3, 4, 101};
    *valley.OpenedTransports = {1, 2};
    PlayerDatas::It().MapDatas->Set("1", valley);

    for (const PrefabList::BuildingData& building : Registry().Buildings) {
        // The tribe building goes to level 4 and the others to level 1.
        PlayerDataHelper::ChangeBuildingLevel(building.buildID,
                                              building.buildID == AllEnums::BuildID::Tribe ? 4 : 1);
    }
}

} // namespace

void PrepareRichSave() {
    for (const Ref<ItemObj>& item : Registry().itemObjs) {
        // Amber keeps the amount that the new save gave it.
        if (item->saveKey == "amber") continue;
        // An item with a limit gets a capacity of 3000 to match its count, and one without keeps
        // 0. With a limit, the tower key holds 5 of 3000.
        PlayerDataHelper::SetItem(item, {.count = item->saveKey == "tower_key" ? 5 : Plenty,
                                         .maxCount = item->maxCount > 0 ? Plenty : 0,
                                         .isShowed = true});
    }
    PlayerDatas::It().SoldierDatas->Set("hero", {.level = 20});
}

void PrepareLateSave() {
    PrepareRichSave();
    RebuildVillage();

    PlayerDatas& player = PlayerDatas::It();
    player.guideSaveData->SetValue(
        {.openingIndex = GameTest::BeyondTheEnd, .currentIndex = GameTest::BeyondTheEnd});
    player.M1ToM2->SetValue({true, true, true});
    // One more than the 4 archers and 4 spearmen allotted below.
    player.PeopleCount->SetValue(9);
    player.PeopleRespawn->SetValue({});
    player.SoldierDatas->Set("archer_1", {.level = 8, .pitch_count = 4});
    player.SoldierDatas->Set("sperman_1", {.level = 8, .pitch_count = 4});
    for (const Ref<SkillObj>& spell : Registry().SkillObjs) player.SpellCounts->Set(spell->saveKey, 5);
    for (const Ref<RPG::EquipmentObj>& kind : Registry().EquipmentObjs) {
        // One piece of each kind is appended in place, and the single Save after the loop stores
        // them all.
        player.EquipmentDatas->Value()->Datas.push_back(kind->CreateOne());
    }
    player.EquipmentDatas->Save();
}

void PrepareTopSave() {
    constexpr int Top = std::numeric_limits<int>::max();
    PrepareLateSave();

    PlayerDatas& player = PlayerDatas::It();
    // Unlike the rich save, this includes amber and the tower key, and gives a capacity even to
    // items that had none.
    for (const Ref<ItemObj>& item : Registry().itemObjs) {
        PlayerDataHelper::SetItem(item, {.count = Top, .maxCount = Top, .isShowed = true});
    }
    player.PeopleCount->SetValue(Top);
    for (const Ref<SoldierObj>& kind : Registry().SoldierObjs) {
        player.SoldierDatas->Set(
            kind->saveKey,
            {.level = Top, .pitch_count = player.SoldierDatas->Get(kind->saveKey).pitch_count});
    }
    player.SoldierDatas->Set("hero", {.level = Top});
    for (const PrefabList::BuildingData& building : Registry().Buildings) {
        PlayerDataHelper::ChangeBuildingLevel(building.buildID, Top);
    }
    for (const Ref<SkillObj>& spell : Registry().SkillObjs) player.SpellCounts->Set(spell->saveKey, Top);
    player.OpenGameCount->SetValue(Top);
    player.HeroDiedCount->SetValue(Top);
    player.TowerData->Value()->maxLevel = Top;
    player.TowerData->Save();
}
