#pragma once

// In all of these the releaser is the unit that has the affix. Some kinds reach further units from it.

#include "game/rpg/affix.h"

class BuffObj;
class ProjectileBase;

/// Applies further affixes, each at a strength of its own.
class ConditionAffix_AddAffixs : public ConditionAffixObj {
public:
    void TakeEffect(Ref<FightRole> releaser, float value) override;
    void DisEffect(Ref<FightRole> releaser) override;

    List<AffixValueData> addAffixs;

private:
    /// How many starts the next end has to take back.
    Dictionary<Ref<FightRole>, int> starts;
};

/// Gives an archer another arrow, which it keeps when the affix ends.
class ConditionAffix_ChangeProjectile : public ConditionAffixObj {
public:
    void TakeEffect(Ref<FightRole> releaser, float value) override;

    Ref<ProjectileBase> prefab;
};

/// Keeps one object in the world while it is on.
class ConditionAffix_CreateGameobject : public ConditionAffixObj {
public:
    void TakeEffect(Ref<FightRole> releaser, float value) override;
    void DisEffect(Ref<FightRole> releaser) override;

    Ref<SceneObject> prefab;
    Vec3 pos;
    bool posIsRelative = true;
    Dictionary<Ref<FightRole>, Ref<SceneObject>> createGOs;
};

namespace RPG {

class AttributeModifier;
struct ModifierData;

/// Starts a buff on the units that the buff names. It ends by its own time.
class ConditionAffix_AddBuff : public ConditionAffixObj {
public:
    std::string ProceduralDesc(const std::string& arg) const override;
    void TakeEffect(Ref<FightRole> releaser, float value) override;

    Ref<BuffObj> buffObj;
    int buffTime = 0;
};

/// Makes the releaser's next hits on a kind of target larger, even if the affix ends before them.
class ConditionAffix_AddDamage : public ConditionAffixObj {
public:
    /// One pending bonus, hooked into the damage formula.
    class AddDamageAffixProxy;

    std::string ProceduralDesc(const std::string& arg) const override;
    void TakeEffect(Ref<FightRole> releaser, float value) override;
    void DisEffect(Ref<FightRole> releaser) override;

    EFTarget limitTargetType = EFTarget::attackTarget;
    ValueType valueType{};
    /// How many hits one start is good for.
    int canEffectCount = 1;
    Dictionary<Ref<FightRole>, Shared<AddDamageAffixProxy>> proxys;
};

/// Remembers whom each releaser's effect has changed, since its targets may be others by the time it ends.
class ChangedUnits {
public:
    void Note(Ref<FightRole> releaser, Ref<FightRole> unit);
    /// Forgets the releaser's units and returns them, gone ones included.
    List<Ref<FightRole>> Take(Ref<FightRole> releaser);

private:
    Dictionary<Ref<FightRole>, List<Ref<FightRole>>> byReleaser;
};

/// Puts a modifier on an attribute of its targets. On CurrentHp it heals them instead.
class ConditionAffix_AddModifier : public ConditionAffixObj {
public:
    void TakeEffect(Ref<FightRole> releaser, float value) override;
    void DisEffect(Ref<FightRole> releaser) override;

    EFTarget LimitTargetType = EFTarget::self;
    Ref<AttributeModifier> Modifier;
    Dictionary<Ref<FightRole>, Shared<ModifierData>> Modifiers;

private:
    ChangedUnits changed;
};

/// Adds to a bonus of an attribute of its targets. On CurrentHp it heals them instead.
class ConditionAffix_ChangeProperty : public ConditionAffixObj {
public:
    std::string ProceduralDesc(const std::string& arg) const override;
    void TakeEffect(Ref<FightRole> releaser, float value) override;
    void DisEffect(Ref<FightRole> releaser) override;
    bool HasCondition() const override { return false; }

    EFTarget LimitTargetType = EFTarget::self;
    AttributeType EFProperty{};
    RPG::ValueType ValueType{};

private:
    ChangedUnits changed;
};

} // namespace RPG

using RPG::ConditionAffix_AddBuff;
using RPG::ConditionAffix_AddDamage;
using RPG::ConditionAffix_AddModifier;
using RPG::ConditionAffix_ChangeProperty;
