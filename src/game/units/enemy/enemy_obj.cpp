#include "game/units/enemy/enemy_obj.h"

#include <cstdint>
#include <stdexcept>

#include "engine/content/reflect.h"
#include "game/save/player_data_helper.h"
#include "game/save/player_datas.h"
#include "game/world/items/item_base_obj.h"

namespace {

constexpr int LevelsPerMapLevel = 10;

} // namespace

int EnemyObj::WorldLevel() const {
    // The saved map level may be anything, and the enemy's level then stops at the end of its range.
    const int mapsAboveFirst = SaturatingAdd(PlayerDataHelper::GetMapLevel(), -1);
    return SaturatingAdd(quality, SaturatingMultiply(LevelsPerMapLevel, mapsAboveFirst));
}

const EnemyObj::EnemyPropertyData& EnemyObj::CurrentRow() const {
    // Wide, since the saved levels may be anything; a row that is not there ends the step.
    if (useLocation == UseLocation::World)
        return WorldLevelDatas[std::int64_t{PlayerDataHelper::GetMapLevel()} - 1];

    const std::int64_t floor = std::int64_t{PlayerDatas::It().TowerData->Value()->currentLevel} + 1;
    if (const EnemyPropertyData* row = FindTowerRow(floor)) return *row;
    throw std::out_of_range(FormatText("{0} has no row for tower floor {1}", Path(), floor));
}

const EnemyObj::EnemyPropertyData* EnemyObj::FindTowerRow(std::int64_t floor) const {
    for (const EnemyPropertyData& row : TowerLevelDatas) {
        if (row.index == floor) return &row;
    }
    return nullptr;
}

REFLECT(EnemyDropData) {
    FIELDS(itemObj, ResourcesCount_Each, dropChance);
}

REFLECT_ENUM(EnemyObj::UseLocation, World, Tower);

REFLECT(EnemyObj::EnemyPropertyData) {
    FIELDS(index, Attack, Hp, Defense, Miss, CritP, CritValue, CriteDefense, DropDatas, DropDatas_IsElite);
}

REFLECT(EnemyObj, RoleObj) {
    FIELDS(quality, useLocation, WorldLevelDatas, TowerLevelDatas);
}

REFLECT(EnemyObjGroup::EnemyCountData) {
    FIELDS(obj, count);
}

REFLECT(EnemyObjGroup, DataAsset) {
    FIELDS(countDatas);
}
