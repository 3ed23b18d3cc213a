/*
 * Gives each kind of affix its work when the AffixHandlerCenter switches it on for a unit or off
 * again. Every TakeEffect and DisEffect here first calls that of AffixObj for the visual effect.
 * One asset serves many units, so the kinds that undo their work keep tables by unit; DisEffect
 * takes the entry out, and a call without a start finds nothing to undo. Extra damage is the
 * exception in timing: it acts later, through a hook on the damage formula.
 */
#include "game/rpg/affix_kinds.h"

#include "engine/content/enum_name.h"
#include "engine/content/reflect.h"
#include "game/core/language_config.h"
#include "game/rpg/affix_handler_center.h"
#include "game/rpg/attribute.h"
#include "game/rpg/buff.h"
#include "game/rpg/buff_center.h"
#include "game/rpg/condition.h"
#include "game/rpg/modifier.h"
#include "game/rpg/rpg_helper.h"
#include "game/units/hero/hero_archer.h"
#include "game/units/soldier/soldier_fighting.h"

using RPGHelper::EFTargetToString;

namespace {

// The places are, in order, who gets the affix, whom it concerns, the chance, what changes and by
// how much. ConditionalBonusText takes the condition as a sixth.
constexpr int BonusText = 248;
constexpr int ConditionalBonusText = 249;
constexpr int ConditionalBuffText = 250;
constexpr int BuffText = 251;
constexpr int ExtraDamageText = 252;

// Filters its own list of the targets, so that callers can use the attribute on every unit
// returned without another check.
List<Ref<FightRole>> TargetsWith(AttributeType attribute, FightRole& releaser, EFTarget kind) {
    List<Ref<FightRole>> units = releaser.GetTargets(kind);
    std::erase_if(
        units, [&](Ref<FightRole> unit) { return !unit || !unit->roleAttributes->ContainsKey(attribute); });
    return units;
}

} // namespace

// Further affixes

void ConditionAffix_AddAffixs::TakeEffect(Ref<FightRole> releaser, float value) {
    AffixObj::TakeEffect(releaser, value);
    // Each start registers the whole list again, so DisEffect must know how many there were.
    ++starts[releaser];
    for (const AffixValueData& entry : addAffixs) {
        AffixHandlerCenter::It()->Proxy.Register_ByReleaser(releaser, entry.obj, entry.value);
    }
}

void ConditionAffix_AddAffixs::DisEffect(Ref<FightRole> releaser) {
    AffixObj::DisEffect(releaser);
    // After two starts with an entry of 0.5, a strength of 1 is registered and two rounds take it
    // off. Without a start the count is 0 and nothing is removed.
    const int count = starts[releaser];
    starts.Remove(releaser);
    for (int start = 0; start < count; ++start) {
        for (const AffixValueData& entry : addAffixs) {
            AffixHandlerCenter::It()->Proxy.Remove_ByReleaser(releaser, entry.obj, entry.value);
        }
    }
}

// Another arrow

void ConditionAffix_ChangeProjectile::TakeEffect(Ref<FightRole> releaser, float value) {
    AffixObj::TakeEffect(releaser, value);
    // A soldier has its projectile on a component that may sit below the unit, the hero on the
    // unit itself, so both are tried.
    if (const auto archer = releaser->GetComponentInChildren<SoldierAct_ArcherFighting>()) {
        archer->Projectile = prefab;
    }
    if (const auto hero = releaser->GetComponent<Hero_Archer>()) hero->Projectile = prefab;
}

// An object

void ConditionAffix_CreateGameobject::TakeEffect(Ref<FightRole> releaser, float value) {
    AffixObj::TakeEffect(releaser, value);
    // A second start while the object exists keeps it, so DisEffect has just one to destroy.
    if (createGOs[releaser]) return;
    // A relative pos is a point in the releaser's own space, turned and scaled with it. The
    // rotation is the releaser's in either case.
    const Vec3 position = posIsRelative ? releaser->Node().TransformPoint(pos) : pos;
    createGOs.Set(releaser, Instantiate(prefab, position, releaser->Rotation()));
}

void ConditionAffix_CreateGameobject::DisEffect(Ref<FightRole> releaser) {
    AffixObj::DisEffect(releaser);
    Utility::DestroyObjectOf(createGOs[releaser]);
    createGOs.Remove(releaser);
}

namespace RPG {

// A buff

std::string ConditionAffix_AddBuff::ProceduralDesc(const std::string& arg) const {
    List<std::string> parts{EFTargetToString(ReleaserType), ProbabilityString(), buffObj->Name(),
                            ToText(buffTime)};
    if (condition) parts.push_back(condition->ConditionDesc());
    return LanguageConfig::FormatTexts(condition ? ConditionalBuffText : BuffText, parts);
}

void ConditionAffix_AddBuff::TakeEffect(Ref<FightRole> releaser, float value) {
    AffixObj::TakeEffect(releaser, value);
    // The buff is given an end time, not a duration: started at 12 with a buffTime of 5, it gets
    // 17.
    BuffCenter::It()->Add(releaser, {}, buffObj, value, Utility::CurrentTime() + buffTime);
}

// Extra damage

/// The formula's list of hooks owns a proxy, which takes itself out when it is spent or its unit is gone.
class ConditionAffix_AddDamage::AddDamageAffixProxy {
public:
    static void Subscribe(const Shared<AddDamageAffixProxy>& proxy) {
        proxy->hook = FightRole::OnDamageComputeFinish->Add(
            [proxy](DamageData& hit, Ref<FightRole> attacker, Ref<FightRole> target) {
                proxy->OnHit(hit, attacker, target);
            });
    }

    Ref<FightRole> releaser;
    float value = 0;
    Ref<ConditionAffix_AddDamage> affix;
    int effectCount = 0;
    Token hook;

private:
    void OnHit(DamageData& hit, Ref<FightRole> attacker, Ref<FightRole> target) {
        // A gone releaser is noticed at the next damage computation, whoever takes part in it.
        if (!releaser) return End();
        if (attacker != releaser || !RPGHelper::TargetIsTargetType(releaser, target, affix->limitTargetType))
            return;
        // A hit from a fighter at a saved level near the top may already be as large as an int holds.
        hit.Damage = SaturatingAdd(hit.Damage, -ToInt(std::abs(Amount(hit, *target))));
        // Checked after the damage is raised, so a canEffectCount of 3 ends with the third hit,
        // and 0 still allows one.
        if (++effectCount >= affix->canEffectCount) End();
    }

    float Amount(const DamageData& hit, const FightRole& target) const {
        switch (affix->valueType) {
            case ValueType::maxhp_precent: return target.Total(AttributeType::MaxHp) * value;
            case ValueType::percent: return value * static_cast<float>(hit.Damage);
            case ValueType::fix: return value;
        }
        return 0;
    }

    void End() const {
        FightRole::OnDamageComputeFinish->Remove(hook);
        // Clears the visual effect and the entry in proxys. The center still has the affix as on
        // and can call DisEffect again later.
        affix->DisEffect(releaser);
    }
};

std::string ConditionAffix_AddDamage::ProceduralDesc(const std::string& arg) const {
    List<std::string> parts{EFTargetToString(ReleaserType), EFTargetToString(limitTargetType),
                            ProbabilityString(), LanguageConfig::Get(ExtraDamageText), arg};
    if (condition) parts.push_back(condition->ConditionDesc());
    return LanguageConfig::FormatTexts(condition ? ConditionalBonusText : BonusText, parts);
}

void ConditionAffix_AddDamage::TakeEffect(Ref<FightRole> releaser, float value) {
    AffixObj::TakeEffect(releaser, value);
    const auto proxy = MakeShared<AddDamageAffixProxy>(AddDamageAffixProxy{releaser, value, this});
    AddDamageAffixProxy::Subscribe(proxy);
    proxys.Set(releaser, proxy);
}

void ConditionAffix_AddDamage::DisEffect(Ref<FightRole> releaser) {
    AffixObj::DisEffect(releaser);
    proxys.Remove(releaser);
}

// Changes of attributes

void ChangedUnits::Note(Ref<FightRole> releaser, Ref<FightRole> unit) {
    // A unit is listed once however often it is changed, because DisEffect undoes its whole sum in
    // one go.
    List<Ref<FightRole>>& units = byReleaser[releaser];
    if (!units.Contains(unit)) units.push_back(unit);
}

List<Ref<FightRole>> ChangedUnits::Take(Ref<FightRole> releaser) {
    // An unknown releaser yields an empty list.
    List<Ref<FightRole>> units = std::move(byReleaser[releaser]);
    byReleaser.Remove(releaser);
    return units;
}

void ConditionAffix_AddModifier::TakeEffect(Ref<FightRole> releaser, float value) {
    AffixObj::TakeEffect(releaser, value);
    const AttributeType type = Modifier->EFProperty;
    for (const Ref<FightRole>& unit : TargetsWith(type, *releaser, LimitTargetType)) {
        // Healing is done at once and not noted, so DisEffect leaves the health as it is.
        if (type == AttributeType::CurrentHp) {
            RPGHelper::Heal(*unit, value, Modifier->computeType == IModifier::ComputeType::Percent);
            continue;
        }
        changed.Note(releaser, unit);
        // Values for one unit gather in one record: 5 and then 3 make a modifier of 8, in the same
        // Shared that the attribute was given.
        if (const Shared<ModifierData>* known = Modifiers.Find(unit)) {
            (*known)->value += value;
        } else {
            const auto record = MakeShared<ModifierData>(ModifierData{unit, Modifier, value});
            unit->roleAttributes->Item(type)->AddModifier(record);
            Modifiers.Set(unit, record);
        }
    }
}

void ConditionAffix_AddModifier::DisEffect(Ref<FightRole> releaser) {
    AffixObj::DisEffect(releaser);
    for (const Ref<FightRole>& unit : changed.Take(releaser)) {
        const Shared<ModifierData>* record = Modifiers.Find(unit);
        // A gone unit has no attribute left to restore, but its key must still leave Modifiers.
        if (unit && record) unit->roleAttributes->Item(Modifier->EFProperty)->RemoveModifier(*record);
        Modifiers.Remove(unit);
    }
}

std::string ConditionAffix_ChangeProperty::ProceduralDesc(const std::string& arg) const {
    // The empty text holds the place of the chance, which this kind does not show.
    return LanguageConfig::Format(BonusText, EFTargetToString(ReleaserType),
                                  EFTargetToString(LimitTargetType), "",
                                  RPGHelper::EFPropertyToString(EFProperty), arg);
}

void ConditionAffix_ChangeProperty::TakeEffect(Ref<FightRole> releaser, float value) {
    AffixObj::TakeEffect(releaser, value);
    if (ValueType == ValueType::maxhp_precent) {
        Log::Error(Name() + "配置错误 ValueType不能 = " + EnumName(ValueType));
    }
    for (const Ref<FightRole>& unit : TargetsWith(EFProperty, *releaser, LimitTargetType)) {
        if (EFProperty == AttributeType::CurrentHp) {
            RPGHelper::Heal(*unit, value, IsFraction(ValueType));
            continue;
        }
        const RoleAttributes& attributes = *unit->roleAttributes;
        // What was added is kept, not the value: a share of 0.1 at a MaxHp of 500 stays 50 for
        // DisEffect, even if MaxHp is 800 by then.
        const float added = RPGHelper::ValueCompute(attributes[EFProperty], ValueType, value,
                                                    attributes[AttributeType::MaxHp]);
        RuntimeData_AutoCreate(unit).value += added;
        changed.Note(releaser, unit);
    }
}

void ConditionAffix_ChangeProperty::DisEffect(Ref<FightRole> releaser) {
    AffixObj::DisEffect(releaser);
    // A share of maximum health was added as a plain amount, and goes as one.
    const RPG::ValueType bonus = ValueType == ValueType::maxhp_precent ? ValueType::fix : ValueType;
    for (const Ref<FightRole>& unit : changed.Take(releaser)) {
        if (!unit) continue;
        // Set back to 0 here, or the next start would add to the old sum and its end would take
        // off too much.
        const float added = std::exchange(RuntimeData_AutoCreate(unit).value, 0);
        RPGHelper::ValueCompute(unit->roleAttributes->Item(EFProperty), bonus, -added, {});
    }
}

} // namespace RPG

// As in the lists below, the tables of running effects, here starts, are not among the stored
// fields.
REFLECT(ConditionAffix_AddAffixs, ConditionAffixObj) {
    FIELDS(addAffixs);
}

REFLECT(ConditionAffix_AddBuff, ConditionAffixObj) {
    FIELDS(buffObj, buffTime);
}

REFLECT(ConditionAffix_AddDamage, ConditionAffixObj) {
    FIELDS(limitTargetType, valueType, canEffectCount);
}

REFLECT(ConditionAffix_AddModifier, ConditionAffixObj) {
    FIELDS(LimitTargetType, Modifier);
}

REFLECT(ConditionAffix_ChangeProjectile, ConditionAffixObj) {
    FIELDS(prefab);
}

REFLECT(ConditionAffix_ChangeProperty, ConditionAffixObj) {
    FIELDS(LimitTargetType, EFProperty, ValueType);
}

REFLECT(ConditionAffix_CreateGameobject, ConditionAffixObj) {
    FIELDS(prefab, pos, posIsRelative);
}
