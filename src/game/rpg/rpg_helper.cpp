/*
 * Words and colours RPG values for display, applies amounts to attributes and health, and tests
 * what kind of unit a target is. The functions keep no state of their own: texts come from
 * LanguageConfig by number, icons from the registry, and changes go straight into the attribute or
 * unit passed in. Lookups that find nothing return an empty result or white instead of failing.
 */
#include "game/rpg/rpg_helper.h"

#include "game/core/arg_table.h"
#include "game/core/game_manager.h"
#include "game/core/language_config.h"
#include "game/core/prefab_list.h"
#include "game/core/utility.h"
#include "game/rpg/attribute.h"
#include "game/units/enemy/enemy.h"
#include "game/units/hero/hero.h"
#include "game/units/role_obj.h"
#include "game/units/soldier/soldier.h"

namespace RPG::RPGHelper {
namespace {

constexpr int OfMaxHealthText = 243;

struct Quality {
    int nameID;
    Color32 color;
};

// The position in this table is the quality, from 0 to 4. IsQuality takes its upper limit from the
// table's size, so an added row is accepted at once.
constexpr Quality Qualities[] = {
    {191, {211, 211, 211, 255}}, {192, {50, 205, 50, 255}}, {193, {0, 191, 255, 255}},
    {194, {148, 0, 211, 255}},   {195, {255, 165, 0, 255}},
};

bool IsQuality(int quality) {
    return quality >= 0 && quality < std::ssize(Qualities);
}

bool IsSoldierOfKind(Ref<FightRole> unit, std::string_view kindKey) {
    // The key needs only to contain kindKey, so longer keys built around it count too. A soldier
    // without a roleObj is of no kind.
    return unit.As<Solider>() && unit->roleObj && ContainsText(unit->roleObj->saveKey, kindKey);
}

} // namespace

std::string EFTargetToString(EFTarget eF) {
    switch (eF) {
        case EFTarget::attackTarget: return LanguageConfig::Get(211);
        case EFTarget::hero: return LanguageConfig::Get(131);
        case EFTarget::allSoldier: return LanguageConfig::Get(132);
        case EFTarget::randomSoldier: return LanguageConfig::Get(171);
        case EFTarget::nearestSoldier: return LanguageConfig::Get(172);
        case EFTarget::Soldier_Archer: return LanguageConfig::Get(15);
        case EFTarget::Soldier_Spearman: return LanguageConfig::Get(16);
        case EFTarget::team: return LanguageConfig::Get(170);
        // Kinds without a case, such as self, enemy and leastHealthSoldier, get an empty text.
        default: return {};
    }
}

std::string EFPropertyToString(AttributeType eF) {
    switch (eF) {
        case AttributeType::CurrentHp: return LanguageConfig::Get(256);
        case AttributeType::MaxHp: return LanguageConfig::Get(17);
        case AttributeType::Atk: return LanguageConfig::Get(18);
        case AttributeType::AtkSpeed: return LanguageConfig::Get(167);
        case AttributeType::MoveSpeed: return LanguageConfig::Get(168);
        case AttributeType::Defense: return LanguageConfig::Get(206);
        case AttributeType::Crit: return LanguageConfig::Get(207);
        case AttributeType::CritDamage: return LanguageConfig::Get(208);
        case AttributeType::CritDefense: return LanguageConfig::Get(209);
        case AttributeType::Miss: return LanguageConfig::Get(210);
        case AttributeType::ReflectDamage: return LanguageConfig::Get(255);
        case AttributeType::FeebleDamageRadio: return LanguageConfig::Get(253);
        case AttributeType::FinallyDamageAdd: return LanguageConfig::Get(254);
        case AttributeType::InteractCountScale: return LanguageConfig::Get(169);
        // BackDamageRadio, InteractSpeed, SpellCoolScale and DefenseModeDamageReduce end here and
        // have no name to show.
        default: return {};
    }
}

std::string QualityToString(int quality) {
    return IsQuality(quality) ? LanguageConfig::Get(Qualities[quality].nameID) : "";
}

Color32 QualityToColor(int quality) {
    return IsQuality(quality) ? Qualities[quality].color : ToColor32(Colors::White);
}

Color QualityTint(int quality) {
    return ToColor(QualityToColor(quality));
}

Ref<Sprite> GetAttributeIcon(AttributeType attribute) {
    for (const auto& row : Registry().AttributeIconDatas) {
        if (row.attribute == attribute) return row.icon;
    }
    return {};
}

std::string ValueToString(float value, bool percentShow, bool showFlag) {
    // Only the plus has to be added, as a negative number brings its own minus. Zero gets no sign.
    return (showFlag && value > 0 ? "+" : "") +
           (percentShow ? Utility::PercentText(value) : ToFixed(value, 0));
}

std::string ValueToString(ValueType type, float value, bool showFlag) {
    std::string sign;
    // The sign is split off so that it stands before the whole text, also where the number sits
    // inside a translated sentence. Zero gets none, and without showFlag the value keeps its own
    // sign.
    if (showFlag && (value > 0 || value < 0)) {
        sign = value > 0 ? "+" : "-";
        value = std::abs(value);
    }
    switch (type) {
        case ValueType::maxhp_precent:
            return sign + LanguageConfig::Format(OfMaxHealthText, Utility::PercentText(value));
        // Zero is shown as a bare 0, without going through the percent format.
        case ValueType::percent: return sign + (value == 0 ? "0" : Utility::PercentText(value));
        case ValueType::fix: return sign + ToText(value);
    }
    return sign;
}

float ValueCompute(const Shared<Attribute>& attribute, ValueType valueType, float value,
                   const Shared<Attribute>& maxHpAttribute) {
    // Returns what was added, in the unit in which it was added. With a maximum health of 500,
    // maxhp_precent 0.1 adds 50 to the fixed part and returns 50, while percent 0.1 adds and
    // returns 0.1. The 50 is settled at the time of the call and does not follow later changes of
    // the maximum.
    switch (valueType) {
        case ValueType::maxhp_precent:
            // The fixed case does not read maxHpAttribute, so the inner call passes none. The
            // outer call must supply it.
            return ValueCompute(attribute, ValueType::fix, maxHpAttribute->Total() * value, {});
        case ValueType::percent: attribute->SetAddPrecent(attribute->AddPrecent() + value); return value;
        case ValueType::fix: attribute->SetAddFix(attribute->AddFix() + value); return value;
    }
    return 0;
}

void Heal(FightRole& unit, float value, bool isFraction) {
    // A fraction is taken of the maximum, not of the current health: 0.25 of 200 heals 50.
    unit.AddCurrentHp(ToInt(isFraction ? unit.Total(AttributeType::MaxHp) * value : value));
}

bool TargetIsTargetType(Ref<FightRole> releaser, Ref<FightRole> targetr, EFTarget limitTargetType) {
    const Ref<Enemy> enemy = targetr.As<Enemy>();
    switch (limitTargetType) {
        case EFTarget::hero: return static_cast<bool>(targetr.As<Hero>());
        case EFTarget::Soldier_Archer: return IsSoldierOfKind(targetr, ArgTable::ArcherKey);
        case EFTarget::Soldier_Spearman: return IsSoldierOfKind(targetr, ArgTable::SpearmanKey);
        case EFTarget::enemy: return static_cast<bool>(enemy);
        case EFTarget::EliteEnemy: return enemy && enemy->isElite;
        case EFTarget::BossEnemy: return enemy && enemy->isBoss;
        // Kinds without a case, such as attackTarget, allSoldier and team, set no limit and accept
        // whatever target is given.
        default: return true;
    }
}

} // namespace RPG::RPGHelper
