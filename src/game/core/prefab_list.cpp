/*
 * Looks up templates and definitions by scanning the registry's lists from the front, so the cost
 * grows with the list and the order decides between duplicates. The reflection blocks below name
 * the fields of the registry and its row types.
 */
#include "game/core/prefab_list.h"

#include "engine/content/reflect.h"
#include "game/world/items/item_base_obj.h"

namespace Varn::Util {

Ref<SceneObject> PrefabList::Get(std::string_view name) const {
    for (const PrefabData& row : PrefabDic) {
        // The first row with the name ends the search even if its reference is empty; a later row
        // of that name is not tried. The next two lookups work alike.
        if (row.name == name) return row.prefab;
    }
    return {};
}

Ref<DataAsset> PrefabList::Get_ScriptableObject(std::string_view name) const {
    for (const ScriptableObjectData& row : ScriptableObjectDic) {
        if (row.name == name) return row.scriptableObject;
    }
    return {};
}

Ref<BuildingObj> PrefabList::GetBuildingObj(AllEnums::BuildID buildID) const {
    for (const BuildingData& row : Buildings) {
        if (row.buildID == buildID) return row.buildingObj;
    }
    return {};
}

Ref<ItemBaseObj> PrefabList::GetItemObj(std::string_view saveKey) const {
    // Without this, an empty key would match the first item that has no `saveKey`.
    if (saveKey.empty()) return {};
    for (const Ref<ItemBaseObj>& item : AllItemObjs) {
        // Empty slots in the list are skipped.
        if (item && item->saveKey == saveKey) return item;
    }
    return {};
}

} // namespace Varn::Util

REFLECT(SingleScriptableObject, DataAsset) {}

REFLECT(PrefabList::PrefabData) {
    FIELDS(name, prefab);
}

REFLECT(PrefabList::ScriptableObjectData) {
    FIELDS(name, scriptableObject);
}

REFLECT(PrefabList::BuildingData) {
    FIELDS(buildID, buildingObj);
}

REFLECT(PrefabList::AttributeIconData) {
    FIELDS(attribute, icon);
}

REFLECT(PrefabList, SingleScriptableObject) {
    FIELDS(ContainsChindren, PrefabDic, ScriptableObjectDic, AllItemObjs, itemObjs, itemMaxObjs,
           EquipmentObjs, HeroObjs, SoldierObjs, Buildings, buffEffectDatas, GameFailedCanDropItems,
           SkillObjs, EnemyObjs, ResourceBuildingObjs, MapDataObjs, GameTasks, Ssos, AttributeIconDatas,
           TowerDataObj);
}
