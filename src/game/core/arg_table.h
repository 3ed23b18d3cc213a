#pragma once

#include "game/core/singleton.h"

/// The constants of the game's formulas.
class ArgTable final : public SingleTon<ArgTable> {
public:
    const float TimeToFoodChange = 0.2f;
    /// The largest share of an item that a game over can cost.
    const float HeroDeathLossChance = 0.2f;

    // Damage is reduced by defense / (defense + Radio * attacker's level + Radio2).
    const float DefenseComputeRadio = 100;
    const float DefenseComputeRadio2 = 0;

    // The critical chance is (crit - crit defense) / (Radio1 * target's level + Radio2).
    const float CritComputeRadio1 = 80;
    const float CritComputeRadio2 = 320;

    // A soldier's save key contains the key of its kind.
    static constexpr const char* ArcherKey = "archer";
    static constexpr const char* SpearmanKey = "sperman";

    // A piece of equipment is worth Radio1 ^ (level * 0.1) * Radio2 ^ (quality + 1).
    const float EquipmentBreakRadio1 = 5;
    const float EquipmentBreakRadio2 = 2;
    const float EquipmentAffixRefreshExpendRadio1 = 0.2f;

    // The property list assumes an enemy's crit defense to be Radio * (level - 1) + Radio2.
    const float EnemyCritDefenseRadio = 16;
    const float EnemyCritDefenseRadio2 = 80;

    /// The seconds until one of the people comes back, at the tribe's level.
    int PeopleSpawnTime() const;
    /// The same at the level before.
    int LastLevel_PeopleSpawnTime() const;
};

/// The amount of an effect, and how to show it.
struct ValueData {
    float value = 0;
    bool PercentShow = false;

    /// "0.125", or "12.5%".
    std::string CustomShow() const;
};
