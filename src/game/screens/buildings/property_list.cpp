/*
 * Fills a list with a fighter's attributes, one row each with icon, name and text. Init decides
 * which unit to read, the living hero or a soldier created for the list, and then builds the rows.
 * The text is the attribute's figure in a format that suits its type, and for three types an
 * explanation worked out at the unit's level goes before it. OnDestroy removes the created soldier
 * and leaves the hero alone.
 */
#include "game/screens/buildings/property_list.h"

#include "engine/content/reflect.h"
#include "game/core/arg_table.h"
#include "game/core/language_config.h"
#include "game/core/utility.h"
#include "game/rpg/attribute.h"
#include "game/rpg/rpg_helper.h"
#include "game/ui/item_cells.h"
#include "game/units/hero/hero.h"
#include "game/units/role_obj.h"
#include "game/units/soldier/soldier.h"
#include "game/world/squad/team.h"

using RPG::AttributeType;

namespace {

constexpr int DamageReductionText = 331;
constexpr int CritChanceText = 332;
constexpr int AttacksPerSecondText = 333;

constexpr Vec3 OutOfSight(-999);

/// Against an attacker of the same level.
float DamageReduction(float defense, float level) {
    const ArgTable& args = ArgTable::It();
    // Each further point of defense helps less. With factors of 8 and 10, a defense of 50 at level
    // 5 gives 50 / (50 + 40 + 10), which is 0.5.
    return Clamp01(defense / (defense + args.DefenseComputeRadio * level + args.DefenseComputeRadio2));
}

/// Against a usual enemy of the same level.
float CritChance(float crit, float level) {
    const ArgTable& args = ArgTable::It();
    // At level 1 the first factor drops out and only the second is left.
    const float resistance = args.EnemyCritDefenseRadio * (level - 1) + args.EnemyCritDefenseRadio2;
    // With a resistance of 20, a crit of 50 and a divisor of 100 the chance is 0.3. A crit below
    // the resistance would be negative and is clamped to 0.
    return Clamp01((crit - resistance) / (args.CritComputeRadio2 + args.CritComputeRadio1 * level));
}

float AttackAnimTime(const Ref<FightRole>& role) {
    if (const Ref<Hero> hero = role.As<Hero>()) return hero->attackAnimTime;
    if (const Ref<Solider> soldier = role.As<Solider>()) return soldier->attackAnimTime;
    // Any other role divides by 1, which leaves its speed as it is.
    return 1;
}

} // namespace

std::string PropertyListUIContent::PropertyShow(AttributeType type, float value) {
    using enum AttributeType;
    switch (type) {
        case CurrentHp:
        case MaxHp:
        case Atk:
        case AtkSpeed:
        case Defense:
        case Crit:
        case CritDefense: return ToFixed(value, 0);
        case MoveSpeed: return ToFixed(value, 1);
        case CritDamage:
        case Miss:
        case ReflectDamage:
        case FeebleDamageRadio:
        case BackDamageRadio:
        case FinallyDamageAdd:
        case InteractCountScale:
        case SpellCoolScale:
        case DefenseModeDamageReduce: return Utility::PercentText(value);
        // An unlisted type gives an empty text, but RefreshView still adds its row, with the icon
        // and the name.
        default: return {};
    }
}

void PropertyListUIContent::Init(Ref<FightRoleObj> definition) {
    obj = definition;
    if (obj.As<HeroObj>()) {
        role = Hero::Instance();
    } else if (const Ref<SoldierObj> kind = obj.As<SoldierObj>()) {
        // The rows read attributes from a unit and not from its definition, so a soldier must be
        // created to have any.
        role = Hero::Squad()->CreateSolider(kind, OutOfSight);
    } else {
        const std::string what = obj ? FormatText("{0} ({1})", obj->Name(), obj->TypeOfObject().name) : "";
        // For null or another kind of definition no role is set here, and RefreshView then adds no
        // rows.
        Log::Error(what + "属性界面 todo");
    }
    RefreshView();
}

void PropertyListUIContent::RefreshView() {
    if (!role) return;
    for (const AttributeType type : showTypes) {
        if (!role->roleAttributes->ContainsKey(type)) continue;
        const float value = role->roleAttributes->Item(type)->Basic();
        CreateInstance(itemPrefab, content)
            ->Init(RPGHelper::GetAttributeIcon(type), RPGHelper::EFPropertyToString(type),
                   Explain(type, value));
    }
}

std::string PropertyListUIContent::Explain(AttributeType type, float value) const {
    const auto level = static_cast<float>(role->Level);
    const std::string figure = PropertyShow(type, value);
    switch (type) {
        case AttributeType::Defense:
            return LanguageConfig::Format(DamageReductionText,
                                          Utility::PercentText(DamageReduction(value, level))) +
                   figure;
        case AttributeType::Crit:
            return LanguageConfig::Format(CritChanceText, Utility::PercentText(CritChance(value, level))) +
                   figure;
        case AttributeType::AtkSpeed:
            // A value of 2 with an attackAnimTime of 0.5 reads as 4 attacks per second.
            return LanguageConfig::Format(AttacksPerSecondText, value / AttackAnimTime(role));
        default: return figure;
    }
}

void PropertyListUIContent::OnDestroy() {
    // The definition tells whose unit it is: a soldier was made by Init and belongs to the list,
    // while the hero is the one in play and must stay.
    if (obj.As<SoldierObj>()) Utility::DestroyObjectOf(role);
}

REFLECT(PropertyListUIContent, UIBase) {
    FIELDS(content, itemPrefab, showTypes);
}
