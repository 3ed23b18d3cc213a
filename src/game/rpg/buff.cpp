/*
 * Carries out what buffs do to a unit at their start and end, and bundles buffs into packages.
 * BuffEffectDataObj::Apply hands each buff to the BuffCenter, which calls TakeEffect and later
 * DisEffect with the same value. One buff object can serve several units, so routines and modifier
 * records are kept by unit. Bonuses keep no record and are undone by adding the negated value,
 * while healing is not undone.
 */
#include "game/rpg/buff.h"

#include "engine/content/reflect.h"
#include "game/core/language_config.h"
#include "game/core/utility.h"
#include "game/core/world_space.h"
#include "game/rpg/attribute.h"
#include "game/rpg/buff_center.h"
#include "game/rpg/modifier.h"
#include "game/rpg/rpg_helper.h"
#include "game/save/player_datas.h"
#include "game/screens/hud/buff_strip.h"
#include "game/ui/ui_manager.h"
#include "game/units/fight_role.h"

namespace {

constexpr int HitEffectMilliseconds = 2000;

/// The position of the unit's newest record with that value, or else of its newest; -1 when it has none.
int RecordToEnd(const List<Shared<ModifierData>>& records, Ref<FightRole> unit, float value) {
    // For records of one unit with the values 5, 3 and 5, a value of 3 gives position 1 and 5
    // gives 2. A value of 4 matches none and falls back to 2.
    int newest = -1;
    for (int i = records.Count() - 1; i >= 0; --i) {
        if (records[i]->role != unit) continue;
        if (records[i]->value == value) return i;
        if (newest < 0) newest = i;
    }
    return newest;
}

} // namespace

int BuffObj::CompareTo(const Object* obj) const {
    return Utility::DefaultCompareTo(*this, obj);
}

void BuffObj::TakeEffect(Ref<FightRole> targetr, float value) {
    buffEffect.Create(targetr);
}

void BuffObj::DisEffect(Ref<FightRole> targetr, float value) {
    buffEffect.Remove(targetr);
}

std::string BuffObj::ShowDesc(const std::string& arg) const {
    return customDescID > 0 ? LanguageConfig::Format(customDescID, arg) : ProceduralDesc(arg);
}

// Damage over time

void DamageBuffObj::TakeEffect(Ref<FightRole> targetr, float value) {
    BuffObj::TakeEffect(targetr, value);
    // A unit burns only once at a time, so a new fire takes the old one's place.
    damageCor[targetr].Stop();
    // The UIManager runs the routine, not the unit, so Burn has to check after each wait that the
    // unit is still there and alive.
    damageCor.Set(targetr, UIManager::It()->StartRoutine(Burn(targetr, value)));
}

void DamageBuffObj::DisEffect(Ref<FightRole> targetr, float value) {
    BuffObj::DisEffect(targetr, value);
    damageCor[targetr].Stop();
    damageCor.Remove(targetr);
}

Routine DamageBuffObj::Burn(Ref<FightRole> targetr, float value) {
    // A value of -10 burns like 10. The hit is built once and reused for every burn.
    DamageData hit = DamageData::Default(ToInt(std::abs(value)));
    hit.damageType = DamageType::fire;
    hit.DamageTextColor = damageColor;

    while (targetr && targetr->FighterState() != FighterState::died) {
        // Taken before the hit, so that the effect can still be placed if the hit kills the unit.
        const Vec3 point = targetr->Position() + Axis::Up * targetr->bodySize;
        targetr->OnHurt({}, Axis::Up, point, hit);
        if (hitEffect) Utility::PoolSpawn_AutoRecycle(hitEffect, point, Axis::Up, HitEffectMilliseconds);
        co_await Seconds(interval);
    }
}

// A bonus

void PropertyBuffObj::TakeEffect(Ref<FightRole> targetr, float value) {
    BuffObj::TakeEffect(targetr, value);
    if (EFProperty != AttributeType::CurrentHp) {
        AddToBonus(*targetr, value);
    } else {
        RPGHelper::Heal(*targetr, value, IsFraction(ValueType));
    }
}

void PropertyBuffObj::DisEffect(Ref<FightRole> targetr, float value) {
    BuffObj::DisEffect(targetr, value);
    // A bonus started with 10 is taken back by adding -10, so this needs the value that the start
    // had. A heal stays.
    if (targetr && EFProperty != AttributeType::CurrentHp) AddToBonus(*targetr, -value);
}

void PropertyBuffObj::AddToBonus(FightRole& unit, float value) const {
    const Shared<Attribute> attribute = unit.roleAttributes->Item(EFProperty);
    // Nothing is remembered here, so a share of maximum health could not be taken back exactly.
    if (attribute && ValueType != ValueType::maxhp_precent)
        RPGHelper::ValueCompute(attribute, ValueType, value, {});
}

std::string PropertyBuffObj::ProceduralDesc(const std::string& arg) const {
    const List<std::string> words{RPGHelper::EFTargetToString(EFTarget),
                                  RPGHelper::EFPropertyToString(EFProperty), arg};
    return Join(words, LanguageConfig::Connect());
}

// A modifier

void ModifierBuffObj::TakeEffect(Ref<FightRole> targetr, float value) {
    using enum IModifier::ComputeType;

    BuffObj::TakeEffect(targetr, value);
    if (modifier->EFProperty == AttributeType::CurrentHp) {
        RPGHelper::Heal(*targetr, value,
                        modifier->computeType == Percent || modifier->computeType == AttachPercent);
    } else if (targetr->roleAttributes->ContainsKey(modifier->EFProperty)) {
        // The attribute and runtimeDatas share this one record, which lets DisEffect name exactly
        // what to remove.
        const auto record = MakeShared<ModifierData>(ModifierData{targetr, modifier, value});
        runtimeDatas.push_back(record);
        targetr->roleAttributes->Item(modifier->EFProperty)->AddModifier(record);
    }
}

void ModifierBuffObj::DisEffect(Ref<FightRole> targetr, float value) {
    BuffObj::DisEffect(targetr, value);
    // Drops the records of units that are gone. If targetr is one of them, the search below finds
    // nothing and the unit is not touched.
    std::erase_if(runtimeDatas, [](const Shared<ModifierData>& record) { return !record->role; });

    const int index = RecordToEnd(runtimeDatas, targetr, value);
    // Healing and a missing attribute leave no record, so there is nothing to undo.
    if (index < 0) return;
    // Held here, because the list gives up its own reference before the attribute needs the
    // record.
    const Shared<ModifierData> record = runtimeDatas[index];
    runtimeDatas.RemoveAt(index);
    targetr->roleAttributes->Item(modifier->EFProperty)->RemoveModifier(record);
}

// Packages

void BuffEffectDataObj::Apply(Ref<FightRole> releaser, Ref<FightRole> targetr, int endTime) {
    for (const BuffData& entry : buffDatas) {
        const auto record =
            BuffCenter::It()->Add(releaser, targetr, entry.buffObj, entry.valeuData.value, endTime);
        // Keeps the record until its end time. Without a target it stays as a template for units
        // that arrive later, and with one it outlasts the unit.
        record->allowTargetIsNull = true;
    }
    // The BuffCenter reads this end time when it is first used again, and applies the package for
    // the time left.
    if (!saveKey.empty()) PlayerDatas::It().BuffEffectEndTimes->Set(saveKey, endTime);
    TryShowInUI(endTime);
}

void BuffEffectDataObj::TryShowInUI(int endTime) const {
    if (ShowInUI) BuffContent::OfHud()->AddBuff(ShowIcon(), ShowDesc(), endTime);
}

std::string BuffEffectDataObj::ShowDesc() const {
    if (CustomShowDescID > 0) return LanguageConfig::Get(CustomShowDescID);
    const auto describe = [](const BuffData& entry) {
        return entry.buffObj->ShowDesc(entry.valeuData.CustomShow());
    };
    return Join(Utility::GetListElements(buffDatas, describe), "\n");
}

Ref<Sprite> BuffEffectDataObj::ShowIcon() const {
    // An empty package yields the custom icon even if that is unset, which keeps front() from
    // being called on an empty list.
    return CustomShowIcon || buffDatas.empty() ? CustomShowIcon : buffDatas.front().buffObj->Icon;
}

REFLECT_ENUM(BuffAddType, Once, Repeat, UpdateTime);

REFLECT(BuffObj, DataAsset) {
    FIELDS(Icon, AddType, EFTarget);
    TEXT_ID_FIELDS(customDescID);
    FIELDS(buffEffect);
}

// damageCor holds running routines, not settings, so it is not listed.
REFLECT(DamageBuffObj, BuffObj) {
    FIELDS(interval, hitEffect, damageColor);
}

REFLECT(PropertyBuffObj, BuffObj) {
    FIELDS(EFProperty, ValueType);
}

REFLECT(ModifierBuffObj, BuffObj) {
    FIELDS(modifier);
}

REFLECT(BuffEffectDataObj::BuffData) {
    FIELDS(buffObj, valeuData);
}

REFLECT(BuffEffectDataObj, DataAsset) {
    FIELDS(saveKey, buffDatas, ShowInUI, CustomShowIcon);
    TEXT_ID_FIELDS(CustomShowDescID);
}
