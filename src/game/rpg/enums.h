#pragma once

namespace RPG {

/// The numbers that describe a unit. Content and saves rely on the values, gaps included.
enum class AttributeType {
    CurrentHp = 0,
    MaxHp = 1,
    Atk = 2,
    AtkSpeed = 3,
    MoveSpeed = 4,
    Defense = 5,
    Crit = 6,
    /// The multiplier of a critical hit.
    CritDamage = 7,
    CritDefense = 8,
    /// The chance to evade.
    Miss = 9,
    /// The share of a hit that goes back to the attacker.
    ReflectDamage = 10,
    /// The multiplier of hits on a weak spot.
    FeebleDamageRadio = 101,
    /// The multiplier of hits on an enemy's back.
    BackDamageRadio = 102,
    FinallyDamageAdd = 109,
    /// Scales what is gathered.
    InteractCountScale = 201,
    InteractSpeed = 202,
    SpellCoolScale = 203,
    /// What the squad is spared while it has no order to attack.
    DefenseModeDamageReduce = 204,
};

/// How the value of an affix or a buff is applied.
enum class ValueType {
    /// A plain amount.
    fix = 1,
    /// A fraction of the attribute's base.
    percent = 2,
    /// A fraction of maximum health, as a plain amount.
    maxhp_precent = 4,
};

constexpr bool IsFraction(ValueType type) {
    return type == ValueType::percent || type == ValueType::maxhp_precent;
}

/// The units that an effect reaches. FightRole::GetTargets finds them, and RPGHelper::TargetIsTargetType
/// tests one; neither knows every kind.
enum class EFTarget {
    self = 1,
    attackTarget = 2,
    hero = 11,
    allSoldier = 12,
    randomSoldier = 13,
    nearestSoldier = 14,
    Soldier_Archer = 15,
    Soldier_Spearman = 16,
    enemy = 17,
    EliteEnemy = 18,
    BossEnemy = 19,
    /// No unit.
    system = 21,
    /// The hero and every soldier.
    team = 22,
    leastHealthSoldier = 30,
};

/// The slot in which a piece is worn.
enum class EquipmentType { None, Weapon, Totem, Cloth, Necklet, Ring };

} // namespace RPG

/// The events of a fight that a TriggerCondition can wait for.
enum class TriggerType {
    KillEnemyed,
    KillEliteEnemyed,
    KillBossed,
    /// A hit of the unit was evaded.
    Missing,
    /// The unit dealt a critical hit.
    Criting,
    Death,
};

using RPG::AttributeType;
using RPG::EFTarget;
using RPG::EquipmentType;
using RPG::ValueType;
