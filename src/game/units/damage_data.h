#pragma once

#include "game/prelude.h"

class FightRole;

enum class DamageType { normal = 0, fire = 1, ice = 2, electric = 3 };

/// One hit or heal, and the look of its floating number.
struct DamageData {
    /// The change of health: negative harms, positive heals.
    int Damage = 0;
    Color DamageTextColor = Colors::Clear;
    float DamageTextSize = 0;
    float DamageTextTime = 0;
    DamageType damageType = DamageType::normal;
    /// An evaded hit keeps its Damage.
    bool isMiss = false;
    bool isCrit = false;
    /// Reflected damage.
    bool isRefresh = false;
    /// Struck a weak spot.
    bool isFeeble = false;

    bool operator==(const DamageData&) const = default;

    /// The colour of traps and weak spots.
    static constexpr Color Magenta{1, 0, 1, 1};

    /// The releaser's plain attack, in the colour of its side.
    static DamageData GetDamage(Ref<FightRole> releaser, Ref<FightRole> targetr);

    // These harm by `damage`.
    static DamageData Default(int damage);
    static DamageData EnemyDefault(int damage);
    static DamageData PlayerDefault(int damage);
    static DamageData TrapDefault(int damage);

    /// Heals by `damage`.
    static DamageData Curing(int damage);

    /// The record scaled by a hit box's ratio.
    static DamageData Affix(DamageData data, float affix);
};
