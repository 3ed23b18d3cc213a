#pragma once

#include "game/prelude.h"
#include "game/rpg/enums.h"

class ConditionBase;
class FightRole;

namespace RPG {

/// One link in the chain that leads to an attribute's total.
class IModifier {
public:
    enum class ComputeType { Percent = 1, Fix = 2, AttachPercent = 3 };

    virtual ~IModifier() = default;

    virtual float Compute(Ref<FightRole> targetr, float original, float value) const = 0;
};

/// A modifier as an asset, shared by all units.
class Modifier : public DataAsset, public IModifier {
public:
    /// Above 0 when this one should be applied after the other.
    virtual int CompareTo(const Object* obj) const;
};

/// Adds to one attribute, or multiplies it.
class AttributeModifier : public Modifier {
public:
    float Compute(Ref<FightRole> targetr, float original, float value) const override;
    int CompareTo(const Object* obj) const override;

    AttributeType EFProperty{};
    ComputeType computeType{};
};

/// A modifier that counts only while its condition holds for the unit.
class AttributeModifier_ByCondition : public AttributeModifier {
public:
    float Compute(Ref<FightRole> targetr, float original, float value) const override;

    Ref<ConditionBase> condition;
};

} // namespace RPG

using RPG::AttributeModifier;
using RPG::AttributeModifier_ByCondition;
using RPG::IModifier;
