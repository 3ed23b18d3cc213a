/*
 * Builds the records that describe a hit or a heal: harm is negative and healing positive.
 * GetDamage picks a preset by the kind of attacker, the presets set the sign and the looks, and
 * Affix scales a finished record, such as by the ratio of a hit box.
 */
#include "game/units/damage_data.h"

#include "engine/content/reflect.h"
#include "game/rpg/enums.h"
#include "game/units/enemy/enemy.h"
#include "game/units/homan_fight_role.h"

namespace {

/// A hit takes its attack away from the health. An attack from a saved level far below the first may be the
/// least an int holds, whose opposite is then held at the most.
int HarmOf(int damage) {
    return SaturatingMultiply(damage, -1);
}

DamageData Harm(int damage, Color color) {
    return {.Damage = HarmOf(damage), .DamageTextColor = color, .DamageTextSize = 1, .DamageTextTime = 0.3f};
}

} // namespace

DamageData DamageData::GetDamage(Ref<FightRole> releaser, Ref<FightRole> targetr) {
    const int attack = ToInt(releaser->Total(AttributeType::Atk));
    // Whatever is neither an Enemy nor a HomanFightRole falls through to the grey preset.
    if (releaser.As<Enemy>()) return EnemyDefault(attack);
    return releaser.As<HomanFightRole>() ? PlayerDefault(attack) : Default(attack);
}

DamageData DamageData::Default(int damage) {
    return Harm(damage, Colors::Grey);
}

DamageData DamageData::EnemyDefault(int damage) {
    return Harm(damage, Colors::Red);
}

DamageData DamageData::PlayerDefault(int damage) {
    return Harm(damage, Colors::White);
}

DamageData DamageData::TrapDefault(int damage) {
    return {
        .Damage = HarmOf(damage), .DamageTextColor = Magenta, .DamageTextSize = 1.3f, .DamageTextTime = 1};
}

DamageData DamageData::Curing(int damage) {
    // The amount keeps its sign, unlike in the harmful presets: 5 stays 5.
    return {.Damage = damage, .DamageTextColor = Colors::Green, .DamageTextSize = 0.8f, .DamageTextTime = 1};
}

DamageData DamageData::Affix(DamageData data, float affix) {
    // Without this return, a ratio of exactly 1 would reach the last branch and turn the number
    // grey.
    if (affix == 1) return data;
    // For a damage of -10, size 1 and time 0.3, a ratio of 1.5 gives -15, 1.1 and 0.36. A ratio of
    // 0.5 gives -5 and changes only the colour besides.
    data.Damage = ToInt(static_cast<float>(data.Damage) * affix);
    if (affix > 1) {
        data.DamageTextColor = Magenta;
        data.DamageTextSize *= 1.1f;
        data.DamageTextTime *= 1.2f;
    } else {
        data.DamageTextColor = Colors::Grey;
    }
    return data;
}

REFLECT_ENUM(DamageType, normal, fire, ice, electric);

REFLECT(DamageData) {
    FIELDS(Damage, DamageTextColor, DamageTextSize, DamageTextTime, damageType, isMiss, isCrit, isRefresh,
           isFeeble);
}
