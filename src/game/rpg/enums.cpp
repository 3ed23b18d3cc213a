/*
 * Registers the enumerators of the RPG enums with the reflection layer. The lists repeat the
 * header's names, so a new enumerator has to be entered in both places to be known there.
 */
#include "game/rpg/enums.h"

#include "engine/content/reflect.h"

REFLECT_ENUM(AttributeType, CurrentHp, MaxHp, Atk, AtkSpeed, MoveSpeed, Defense, Crit, CritDamage,
             CritDefense, Miss, ReflectDamage, FeebleDamageRadio, BackDamageRadio, FinallyDamageAdd,
             InteractCountScale, InteractSpeed, SpellCoolScale, DefenseModeDamageReduce);
// These are names alone; the gap between percent at 2 and maxhp_precent at 4 stands in the header.
REFLECT_ENUM(ValueType, fix, percent, maxhp_precent);
REFLECT_ENUM(EFTarget, self, attackTarget, hero, allSoldier, randomSoldier, nearestSoldier, Soldier_Archer,
             Soldier_Spearman, enemy, EliteEnemy, BossEnemy, system, team, leastHealthSoldier);
REFLECT_ENUM(EquipmentType, None, Weapon, Totem, Cloth, Necklet, Ring);
REFLECT_ENUM(TriggerType, KillEnemyed, KillEliteEnemyed, KillBossed, Missing, Criting, Death);
