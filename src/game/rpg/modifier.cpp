/*
 * Computes one step of an attribute's total and orders the steps. A conditional modifier hands the
 * original on unchanged when its condition is missing or fails.
 */
#include "game/rpg/modifier.h"

#include "engine/content/reflect.h"
#include "game/rpg/condition.h"

namespace RPG {

int Modifier::CompareTo(const Object* obj) const {
    return Utility::DefaultCompareTo(*this, obj);
}

float AttributeModifier::Compute(Ref<FightRole> targetr, float original, float value) const {
    switch (computeType) {
        case ComputeType::Percent:
        // Both kinds share the formula, 100 with 0.2 giving 120; they differ in their place in the
        // order.
        case ComputeType::AttachPercent: return original * (1 + value);
        case ComputeType::Fix: return original + value;
    }
    return original;
}

int AttributeModifier::CompareTo(const Object* obj) const {
    const int byClass = Modifier::CompareTo(obj);
    if (byClass != 0 || !obj) return byClass;
    // The lower type comes later: from 100, AttachPercent 0.1 gives 110, Fix 10 gives 120, and
    // Percent 0.5 gives 180.
    return computeType < static_cast<const AttributeModifier*>(obj)->computeType ? 1 : -1;
}

float AttributeModifier_ByCondition::Compute(Ref<FightRole> targetr, float original, float value) const {
    if (!condition || !condition->IsFinish(targetr)) return original;
    return AttributeModifier::Compute(targetr, original, value);
}

} // namespace RPG

REFLECT_ENUM(IModifier::ComputeType, Percent, Fix, AttachPercent);

REFLECT(RPG::Modifier, DataAsset) {}

REFLECT(AttributeModifier, RPG::Modifier) {
    FIELDS(EFProperty, computeType);
}

REFLECT(AttributeModifier_ByCondition, AttributeModifier) {
    FIELDS(condition);
}
