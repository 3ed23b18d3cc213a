#pragma once

#include <cstdint>

#include "game/units/role_obj.h"

class ItemBaseObj;

/// One thing that an enemy may leave behind. Known to the game as Enemy::DropData.
struct EnemyDropData {
    Ref<ItemBaseObj> itemObj;
    int ResourcesCount_Each = 10;
    float dropChance = 1;
};

/// A kind of enemy: its template, and a row of statistics for each map level or tower floor.
class EnemyObj final : public RoleObj {
public:
    enum class UseLocation { World, Tower };

    struct EnemyPropertyData {
        /// The tower floor that the row is for, from 1.
        int index = 0;
        int Attack = 0;
        int Hp = 0;
        float Defense = 0;
        float Miss = 0.1f;
        float CritP = 0;
        float CritValue = 150;
        float CriteDefense = 0;
        List<EnemyDropData> DropDatas;
        /// What an elite drops instead.
        List<EnemyDropData> DropDatas_IsElite;
    };

    /// The level that such an enemy has on a map of the current map level.
    int WorldLevel() const;
    /// The row of the current map level or tower floor. Throws when there is none.
    const EnemyPropertyData& CurrentRow() const;
    /// The first row for that floor, counted from 1; null when there is none.
    const EnemyPropertyData* FindTowerRow(std::int64_t floor) const;

    /// The base level.
    int quality = 1;
    UseLocation useLocation = UseLocation::World;
    List<EnemyPropertyData> WorldLevelDatas;
    List<EnemyPropertyData> TowerLevelDatas;
};

/// Enemies that a tower floor spawns together.
class EnemyObjGroup final : public DataAsset {
public:
    struct EnemyCountData {
        Ref<EnemyObj> obj;
        int count = 0;
    };

    List<EnemyCountData> countDatas;
};
