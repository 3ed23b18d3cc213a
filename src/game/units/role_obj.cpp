/*
 * Orders unit descriptions and turns a fighter's single saved level into a tier, a level within it
 * and a quality, by walking the chain of tiers.
 */
#include "game/units/role_obj.h"

#include "engine/content/reflect.h"
#include "game/core/language_config.h"
#include "game/core/utility.h"

int RoleObj::CompareTo(const Object* obj) const {
    const auto* other = dynamic_cast<const RoleObj*>(obj);
    if (!other) return 0;
    if (const int byClass = Utility::DefaultCompareTo(*this, other)) return byClass;
    return nameID < other->nameID ? -1 : 1;
}

FightRoleObj::Standing FightRoleObj::Locate(int saveLevel) const {
    Standing at{.tier = this, .level = saveLevel};
    // With 10 entries in each tier, saved level 13 becomes level 3 of quality 2, while level 10
    // stays in the first tier.
    while (at.level > at.tier->LevelUpDatas.Count() && at.tier->NextQualityObj) {
        // The new standing is built whole before it is assigned, so its three values are read from
        // the old tier.
        at = {at.tier->NextQualityObj, at.level - at.tier->LevelUpDatas.Count(), at.quality + 1};
    }
    return at;
}

REFLECT(RoleObj, DataAsset) {
    FIELDS(saveKey, Icon);
    TEXT_ID_FIELDS(nameID);
    FIELDS(prefab, MoveSpeed);
}

REFLECT(FightRoleObj, RoleObj) {
    FIELDS(Attack, AttackAdd, Hp, HpAdd, AtkSpd, AtkSpdAdd, AtkDistance, Defense, DefenseAdd, CritP, CritPAdd,
           CritValue, CritValueAdd, CriteDefense, CriteDefenseAdd, Miss, MissAdd, Recovery, LevelUpDatas,
           NextQualityObj);
}

REFLECT(HeroObj, FightRoleObj) {}

REFLECT_ENUM(SoldierType, Arther, Spearman);

REFLECT(SoldierObj, FightRoleObj) {
    FIELDS(soldierType, Quality, NeedPeople, Lock);
}
