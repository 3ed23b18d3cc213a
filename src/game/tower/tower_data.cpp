/*
 * Gives access to the record of the current tower run and makes the weighted draws that depend on
 * it. TowerRun hands out the live record, which callers change in place and then announce through
 * SaveTowerRun. RandomAffixs combines the designer's affix list with the picks in that record and
 * leaves the drawing to DrawDistinct. The rest describes the tower's data to the reflection system
 * and checks it for missing enemy rows.
 */
#include "game/tower/tower_data.h"

#include "engine/content/reflect.h"
#include "game/core/convert_tools.h"
#include "game/core/language_config.h"
#include "game/core/utility.h"
#include "game/units/enemy/enemy_obj.h"
#include "game/world/items/items.h"

namespace {

// Floors count from 1 in the enemy tables but from 0 in levelEnemyDatas, hence the floor - 1.
// Empty groups and empty kinds are skipped, and only enemies meant for the tower need a row for
// each floor they appear on.
void CheckEnemyRows(const TowerDataObj& tower, const ReportMistake& report) {
    for (int floor = 1; floor <= tower.levelEnemyDatas.Count(); ++floor) {
        for (const Ref<EnemyObjGroup>& group : tower.levelEnemyDatas[floor - 1].randomOne) {
            if (!group) continue;
            for (const auto& [kind, count] : group->countDatas) {
                if (kind && kind->useLocation == EnemyObj::UseLocation::Tower && !kind->FindTowerRow(floor)) {
                    report(FormatText("{0} has no row with index {1}", kind->Path(), floor));
                }
            }
        }
    }
}

} // namespace

PlayerDatas::TowerSaveData& TowerRun() {
    return *PlayerDatas::It().TowerData->Value();
}

void SaveTowerRun() {
    PlayerDatas::It().TowerData->OnValueChange();
}

List<int> DrawDistinct(List<float> weights, int count, std::string_view trace) {
    List<int> drawn;
    for (int i = 1; i <= count; ++i) {
        Log::Error(FormatText(trace, i));
        // A drawn index stays in the list with weight 0, so later indices do not shift. With
        // weights {3, 0, 1}, drawing 0 first leaves {0, 0, 1}, and the second draw must give 2.
        weights[drawn.emplace_back(Utility::RandomIndex(weights))] = 0;
    }
    return drawn;
}

bool TowerDataObj::TowerAffix::operator==(const TowerAffix& other) const {
    return affix.obj == other.affix.obj && affix.PercentShow == other.affix.PercentShow &&
           affix.value == other.affix.value && weight == other.weight && maxLevel == other.maxLevel;
}

List<int> TowerDataObj::RandomAffixs(int count, const List<int>& excludes) const {
    // Works on a copy, since the limits and weights are used up below. Entries are never removed
    // from it, so the results remain valid indices into CanGetAffixs.
    List<TowerAffix> pool = CanGetAffixs;
    for (const int picked : TowerRun().getedAffixs) {
        // The record holds one index for each pick, repeats included. With maxLevel 2 the first
        // pick leaves 1 and the second leaves 0, which takes the affix out. Reordering
        // CanGetAffixs would change what a saved run has picked.
        if (--pool[picked].maxLevel <= 0) pool[picked].weight = 0;
    }
    for (int i = 0; i < pool.Count(); ++i) {
        if (ConvertTools::Contains(excludes, i)) pool[i].weight = 0;
    }
    const auto weightOf = [](const TowerAffix& entry) { return static_cast<float>(entry.weight); };
    return DrawDistinct(Utility::GetListElements(pool, weightOf), count, "随机副本词条  第{0}条");
}

void TowerDataObj::ClearRun() const {
    TowerRun().Clear();
    AutoSaveDic<PlayerDatas::ItemSaveData>& items = *PlayerDatas::It().ItemSaveDatas;
    const std::string key = commonData.innerCurrencyObj->SaveKey();
    // This is a copy, so the zeroed count takes effect only through Set.
    PlayerDatas::ItemSaveData currency = items.Get(key);
    currency.count = 0;
    items.Set(key, currency);
}

REFLECT(TowerDataObj::TowerCommonData) {
    FIELDS(Icon, enterExpandObj, enterExpandCount, innerCurrencyObj);
    TEXT_ID_FIELDS(nameID);
}

REFLECT(TowerDataObj::LevelAwardData) {
    FIELDS(level, awardDatas);
}

REFLECT(TowerDataObj::LevelEnemyData) {
    FIELDS(randomOne);
}

REFLECT(TowerDataObj::EliteData) {
    FIELDS(createRadio, affixObjs);
}

REFLECT(TowerDataObj::BossData) {
    FIELDS(affixObjs);
}

REFLECT(TowerDataObj::TowerAffix) {
    FIELDS(affix, weight, maxLevel);
}

REFLECT(TowerDataObj::ShopData) {
    FIELDS(Icon, Obj, arg, weight, price, price_add, PercentShow);
    TEXT_ID_FIELDS(descID);
}

REFLECT(TowerDataObj::SoldierCount) {
    FIELDS(soldierObj, count);
}

REFLECT(TowerDataObj, SingleScriptableObject) {
    FIELDS(commonData, levelAwardDatas, levelEnemyDatas, eliteData, bossData, CanGetAffixs, shopDatas,
           shopExpandObj, shopRefresh_price, shopRefresh_priceAdd);
    type.Check(CheckEnemyRows);
}

REFLECT(TowerShopDiscount, RPG::ConditionAffixObj) {}

REFLECT(TowerShopFirstRefreshFree, RPG::ConditionAffixObj) {}
