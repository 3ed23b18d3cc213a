#pragma once

#include "game/prelude.h"
#include "game/rpg/enums.h"

class FightRole;

namespace RPG {

class IModifier;

/// One use of a modifier on one attribute. Whoever adds it keeps it, to remove it again.
struct ModifierData {
    Ref<FightRole> role;
    Ref<IModifier> modifier;
    float value = 0;
};

/// One number of a unit: a base, a flat and a percent bonus, and a chain of modifiers.
class Attribute {
public:
    Attribute() = default;
    explicit Attribute(float m_base);
    /// The listener does not hear of the first value.
    Attribute(float m_base, Handler<float, float> changeCallback);

    float Base() const { return baseValue; }
    void SetBase(float value);
    float AddFix() const { return addFix; }
    void SetAddFix(float value);
    /// A fraction of the base: 0.1 adds 10%.
    float AddPrecent() const { return addPercent; }
    void SetAddPrecent(float value);

    /// The value before any modifier.
    float Basic() const { return addFix + baseValue * (1 + addPercent); }
    /// Computed afresh on every read, since a modifier may depend on a condition.
    float Total() { return ComputeTotal(); }
    float ComputeTotal();
    bool BoolValue() { return Total() > 0; }

    /// Runs a value through the modifiers. Neighbouring records of one modifier count once, with their sum.
    float ModifierCompute(float value) const;
    void AddModifier(const Shared<ModifierData>& modifierData);
    void RemoveModifier(const Shared<ModifierData>& modifierData);

    /// Follows every setter and every change of modifiers, with the last computed total and the new one.
    Event<float, float> ChangeCallback;

private:
    void AnnounceChange();

    float totalValue = 0;
    float baseValue = 0;
    float addFix = 0;
    float addPercent = 0;
    List<Shared<ModifierData>> modifiers;
};

/// The attributes of one unit.
class RoleAttributes {
public:
    explicit RoleAttributes(Ref<SceneObject> owner) : transform(owner) {}

    /// A table with an attribute of 0 for every type.
    static Shared<RoleAttributes> Create_WithAllAttribute(Ref<SceneObject> transform);

    /// A type that is there already keeps its attribute, and an error is logged.
    void AddAttribute(AttributeType type, Shared<Attribute> attribute);
    bool ContainsKey(AttributeType type) const { return allAttribute.Contains(type); }

    /// Logs an error and is empty when the unit lacks the type.
    Shared<Attribute> Item(AttributeType type) const;
    Shared<Attribute> operator[](AttributeType type) const { return Item(type); }

    Ref<SceneObject> Transform() const { return transform; }

private:
    Dictionary<AttributeType, Shared<Attribute>> allAttribute;
    Ref<SceneObject> transform;
};

} // namespace RPG

using RPG::Attribute;
using RPG::ModifierData;
using RPG::RoleAttributes;
