#pragma once

#include "game/rpg/level_up_data.h"

namespace engine {
class Sprite;
}

/// What every kind of unit is described by.
class RoleObj : public DataAsset {
public:
    std::string SaveKey() const { return saveKey; }
    /// Orders by class, and within one by the id of the name.
    int CompareTo(const Object* obj) const;

    std::string saveKey;
    Ref<Sprite> Icon;
    int nameID = 0;
    /// The unit's template.
    Ref<SceneObject> prefab;
    float MoveSpeed = 5.5f;
};

/// One quality tier of a fighter: its stats at the tier's first level, and what each further level adds.
/// A kind of fighter has a single saved level, which counts on through the chain of its tiers.
class FightRoleObj : public RoleObj {
public:
    /// The tier that the saved level falls in. Levels past the end belong to the last.
    Ref<FightRoleObj> GetCurrentLevelObj(int saveLevel) const { return Locate(saveLevel).tier; }
    /// Empty when that tier is no T.
    template <class T>
    Ref<T> GetCurrentLevelObj(int saveLevel) const {
        return GetCurrentLevelObj(saveLevel).template As<T>();
    }
    /// The level within that tier, from 1.
    int SaveLevel_ToCurrentLevel(int saveLevel) const { return Locate(saveLevel).level; }
    /// The place of that tier in the chain, from 1.
    int SaveLevel_ToQuality(int saveLevel) const { return Locate(saveLevel).quality; }

    int Attack = 0;
    int AttackAdd = 0;
    int Hp = 0;
    int HpAdd = 0;
    float AtkSpd = 0;
    float AtkSpdAdd = 0;
    float AtkDistance = 0;
    float Defense = 0;
    float DefenseAdd = 0;
    float CritP = 0;
    float CritPAdd = 0;
    float CritValue = 150;
    float CritValueAdd = 0;
    float CriteDefense = 0;
    float CriteDefenseAdd = 0;
    float Miss = 0.1f;
    float MissAdd = 0;
    /// The share of maximum health that each tick of regeneration restores.
    float Recovery = 0.05f;
    /// One entry for each level of this tier.
    List<LevelUpData> LevelUpDatas;
    Ref<FightRoleObj> NextQualityObj;

private:
    struct Standing {
        Ref<FightRoleObj> tier;
        int level = 1;
        int quality = 1;
    };

    Standing Locate(int saveLevel) const;
};

/// A tier of the hero.
class HeroObj : public FightRoleObj {};

enum class SoldierType { Arther, Spearman };

/// A tier of a kind of soldier.
class SoldierObj : public FightRoleObj {
public:
    SoldierType soldierType = SoldierType::Arther;
    int Quality = 0;
    /// How many of the tribe's people one such soldier takes.
    int NeedPeople = 0;
    /// The barracks show the kind as locked.
    bool Lock = false;
};
