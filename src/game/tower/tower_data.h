#pragma once

#include "game/core/prefab_list.h"
#include "game/rpg/affix.h"
#include "game/save/player_datas.h"

class EnemyObjGroup;

/// Everything that a designer tunes about the tower.
class TowerDataObj final : public SingleScriptableObject {
public:
    struct TowerCommonData {
        Ref<Sprite> Icon;
        int nameID = 0;
        /// The price of a run.
        Ref<ItemObj> enterExpandObj;
        int enterExpandCount = 0;
        /// The currency that lasts for one run.
        Ref<ItemObj> innerCurrencyObj;
    };

    /// A chest at the entrance, for a run that got past that floor.
    struct LevelAwardData {
        int level = 0;
        List<PlayerDatas::ItemCountData> awardDatas;
    };

    struct LevelEnemyData {
        /// One of these is drawn each time the floor is played.
        List<Ref<EnemyObjGroup>> randomOne;
    };

    struct EliteData {
        /// Each ordinary enemy's chance to be the floor's one elite.
        float createRadio = 0.2f;
        List<AffixObj::AffixValueData_CustomName> affixObjs;
    };

    struct BossData {
        List<AffixObj::AffixValueData_CustomName> affixObjs;
    };

    /// An affix that the player can pick for the rest of the run.
    struct TowerAffix {
        bool operator==(const TowerAffix& other) const;

        AffixObj::AffixValueData affix;
        int weight = 0;
        /// How often one run can pick it; 0 counts as 1.
        int maxLevel = 0;
    };

    /// A good of the shop.
    struct ShopData {
        Ref<Sprite> Icon;
        /// A spell, an affix or a buff package.
        Ref<DataAsset> Obj;
        /// The number of spells, the strength of the affix, or the seconds of the buff.
        float arg = 0;
        int descID = 0;
        int weight = 10;
        int price = 0;
        /// Added for each earlier purchase in the run.
        int price_add = 0;
        bool PercentShow = false;
    };

    struct SoldierCount {
        Ref<SoldierObj> soldierObj;
        int count = 0;
    };

    /// Draws indices into CanGetAffixs that differ, are not excluded and are not used up in this run. When
    /// none such is left, a draw gives 0.
    List<int> RandomAffixs(int count, const List<int>& excludes = {}) const;

    /// Ends the run in its record and takes away its currency. Saving the record is left to the caller.
    void ClearRun() const;

    TowerCommonData commonData;
    List<LevelAwardData> levelAwardDatas;
    /// One entry for each floor.
    List<LevelEnemyData> levelEnemyDatas;
    EliteData eliteData;
    BossData bossData;
    List<TowerAffix> CanGetAffixs;
    List<ShopData> shopDatas;
    Ref<ItemObj> shopExpandObj;
    int shopRefresh_price = 0;
    int shopRefresh_priceAdd = 0;
};

/// A run affix with no effect of its own: the shop takes its value off every price.
class TowerShopDiscount final : public ConditionAffixObj {};

/// A run affix with no effect of its own: each shop's first refresh is free.
class TowerShopFirstRefreshFree final : public ConditionAffixObj {};

/// The record of the run, which is changed in place.
PlayerDatas::TowerSaveData& TowerRun();

/// Announces and writes that record.
void SaveTowerRun();

/// Draws `count` indices by weight, none of them twice while any weight is left. Each draw is logged with the
/// format `trace` and its number.
List<int> DrawDistinct(List<float> weights, int count, std::string_view trace);
