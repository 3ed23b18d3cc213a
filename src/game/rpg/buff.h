#pragma once

#include "game/core/arg_table.h"
#include "game/rpg/affix.h"

/// What happens when a buff is given to a unit that has it already.
enum class BuffAddType {
    /// Nothing.
    Once,
    /// It runs a second time.
    Repeat,
    /// The running one takes the new end time, earlier or later, and keeps its value.
    UpdateTime,
};

/// An effect that lasts until a time on the wall clock. Apply it through the BuffCenter.
class BuffObj : public DataAsset {
public:
    virtual int CompareTo(const Object* obj) const;
    virtual void TakeEffect(Ref<FightRole> targetr, float value);
    /// The unit may be gone by now. Then only what was kept for it is dropped.
    virtual void DisEffect(Ref<FightRole> targetr, float value);
    /// The description for want of a customDescID. `arg` is the value as text.
    virtual std::string ProceduralDesc(const std::string& arg) const { return MissingEffectDesc; }

    std::string ShowDesc(const std::string& arg) const;

    Ref<Sprite> Icon;
    BuffAddType AddType = BuffAddType::Repeat;
    /// The units that get the buff when it is given without a target.
    RPG::EFTarget EFTarget{};
    int customDescID = 0;
    AffixObj::TriggerEffectData buffEffect;
};

/// Burns the unit at once and then at every interval, by the magnitude of the value.
class DamageBuffObj : public BuffObj {
public:
    void TakeEffect(Ref<FightRole> targetr, float value) override;
    void DisEffect(Ref<FightRole> targetr, float value) override;

    float interval = 1;
    Ref<SceneObject> hitEffect;
    Color damageColor;
    Dictionary<Ref<FightRole>, Task> damageCor;

private:
    Routine Burn(Ref<FightRole> targetr, float value);
};

namespace RPG {

class AttributeModifier;
struct ModifierData;

/// Adds to a bonus of an attribute. On CurrentHp it heals instead.
class PropertyBuffObj : public BuffObj {
public:
    void TakeEffect(Ref<FightRole> targetr, float value) override;
    void DisEffect(Ref<FightRole> targetr, float value) override;
    std::string ProceduralDesc(const std::string& arg) const override;

    AttributeType EFProperty{};
    RPG::ValueType ValueType{};

private:
    void AddToBonus(FightRole& unit, float value) const;
};

/// Puts a modifier on an attribute. On CurrentHp it heals instead.
class ModifierBuffObj : public BuffObj {
public:
    void TakeEffect(Ref<FightRole> targetr, float value) override;
    void DisEffect(Ref<FightRole> targetr, float value) override;

    Ref<AttributeModifier> modifier;
    List<Shared<ModifierData>> runtimeDatas;
};

} // namespace RPG

using RPG::ModifierBuffObj;
using RPG::PropertyBuffObj;

/// Buffs that are given together and shown as one. With a save key they run on after a restart, provided that
/// the registry lists the package.
class BuffEffectDataObj : public DataAsset {
public:
    struct BuffData {
        Ref<BuffObj> buffObj;
        ValueData valeuData;
    };

    /// Without a target each buff goes to the units that it names. `endTime` is a Utility::CurrentTime.
    void Apply(Ref<FightRole> releaser, Ref<FightRole> targetr, int endTime);
    /// Puts the package on the buff strip, if it is one to be shown.
    void TryShowInUI(int endTime) const;

    std::string ShowDesc() const;
    /// The custom icon, or else that of the first buff.
    Ref<Sprite> ShowIcon() const;
    std::string SaveKey() const { return saveKey; }

    std::string saveKey;
    List<BuffData> buffDatas;
    bool ShowInUI = true;
    Ref<Sprite> CustomShowIcon;
    int CustomShowDescID = 0;
};
