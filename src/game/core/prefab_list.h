#pragma once

#include "game/core/all_enums.h"
#include "game/prelude.h"

class BuffEffectDataObj;
class BuildingObj;
class EnemyObj;
class GameTask;
class HeroObj;
class ItemBaseObj;
class ItemMaxObj;
class ItemObj;
class MapDataObj;
class ResourceBuildingObj;
class SkillObj;
class SoldierObj;
class TowerDataObj;

namespace engine {
class Sprite;
}

namespace RPG {
enum class AttributeType;
class EquipmentObj;
} // namespace RPG

/// The base of the data assets of which there is only one. Utility::GetSingleSobj finds them.
class SingleScriptableObject : public DataAsset {};

namespace Varn::Util {

/// The registry through which code reaches templates and definitions, as Registry().
/// The order of its lists is data: the first hero is the player's, for one.
class PrefabList final : public SingleScriptableObject {
public:
    struct PrefabData {
        std::string name;
        Ref<SceneObject> prefab;
    };

    struct ScriptableObjectData {
        std::string name;
        Ref<DataAsset> scriptableObject;
    };

    struct BuildingData {
        AllEnums::BuildID buildID{};
        Ref<BuildingObj> buildingObj;
    };

    struct AttributeIconData {
        RPG::AttributeType attribute{};
        Ref<Sprite> icon;
    };

    // Each lookup gives the first match, or an empty Ref.
    Ref<SceneObject> Get(std::string_view name) const;
    Ref<DataAsset> Get_ScriptableObject(std::string_view name) const;
    Ref<BuildingObj> GetBuildingObj(AllEnums::BuildID buildID) const;
    Ref<ItemBaseObj> GetItemObj(std::string_view saveKey) const;

    bool ContainsChindren = false;
    List<PrefabData> PrefabDic;
    List<ScriptableObjectData> ScriptableObjectDic;
    /// Every item definition, of whatever kind.
    List<Ref<ItemBaseObj>> AllItemObjs;
    /// The plain items. A new player starts with the first four.
    List<Ref<ItemObj>> itemObjs;
    List<Ref<ItemMaxObj>> itemMaxObjs;
    List<Ref<RPG::EquipmentObj>> EquipmentObjs;
    List<Ref<HeroObj>> HeroObjs;
    List<Ref<SoldierObj>> SoldierObjs;
    List<BuildingData> Buildings;
    List<Ref<BuffEffectDataObj>> buffEffectDatas;
    /// What a game over costs a share of.
    List<Ref<ItemObj>> GameFailedCanDropItems;
    List<Ref<SkillObj>> SkillObjs;
    List<Ref<EnemyObj>> EnemyObjs;
    List<Ref<ResourceBuildingObj>> ResourceBuildingObjs;
    List<Ref<MapDataObj>> MapDataObjs;
    List<Ref<GameTask>> GameTasks;
    List<Ref<SingleScriptableObject>> Ssos;
    List<AttributeIconData> AttributeIconDatas;
    Ref<::TowerDataObj> TowerDataObj;
};

} // namespace Varn::Util

using Varn::Util::PrefabList;
