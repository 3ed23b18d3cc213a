/*
 * Computes a unit's numbers and tells listeners when they change. The setters and both changes to
 * the modifier chain end in AnnounceChange, which recomputes the total and raises the callback.
 * The stored total only serves as the previous value reported there, since reads compute afresh.
 */
#include "game/rpg/attribute.h"

#include "engine/content/enum_name.h"
#include "game/rpg/modifier.h"

namespace RPG {

Attribute::Attribute(float m_base) {
    SetBase(m_base);
}

Attribute::Attribute(float m_base, Handler<float, float> changeCallback) : Attribute(m_base) {
    ChangeCallback.Add(std::move(changeCallback));
}

void Attribute::SetBase(float value) {
    baseValue = value;
    AnnounceChange();
}

void Attribute::SetAddFix(float value) {
    addFix = value;
    AnnounceChange();
}

void Attribute::SetAddPrecent(float value) {
    addPercent = value;
    AnnounceChange();
}

float Attribute::ComputeTotal() {
    totalValue = ModifierCompute(Basic());
    return totalValue;
}

float Attribute::ModifierCompute(float value) const {
    for (int next = 0; next < modifiers.Count();) {
        const ModifierData& first = *modifiers[next++];
        // With the records A 1, A 2 and B 5, A computes once with 3 and B then works on its result
        // with 5. In the order A, B, A the modifier A computes twice. The first record's role
        // stands for its whole group.
        float sum = first.value;
        while (next < modifiers.Count() && modifiers[next]->modifier == first.modifier) {
            sum += modifiers[next++]->value;
        }
        value = first.modifier->Compute(first.role, value, sum);
    }
    return value;
}

// The comparison is no strict order and the list is never sorted, so the result depends on the order of
// arrival. Balance relies on exactly this walk.
void Attribute::AddModifier(const Shared<ModifierData>& modifierData) {
    const Ref<Modifier> added = modifierData->modifier.As<Modifier>();
    int place = modifiers.Count() - 1;
    while (place >= 0 && added->CompareTo(modifiers[place]->modifier.Resolve()) > 0) --place;
    // The new record goes in front of the last one that it does not compare greater than. When it
    // beats them all, or the list is empty, place is -1 and it is appended.
    modifiers.Insert(place >= 0 ? place : modifiers.Count(), modifierData);
    AnnounceChange();
}

void Attribute::RemoveModifier(const Shared<ModifierData>& modifierData) {
    modifiers.Remove(modifierData);
    AnnounceChange();
}

void Attribute::AnnounceChange() {
    // Read first, because ComputeTotal overwrites it. Listeners are called even when the total
    // comes out the same.
    const float previous = totalValue;
    ChangeCallback.Raise(previous, ComputeTotal());
}

Shared<RoleAttributes> RoleAttributes::Create_WithAllAttribute(Ref<SceneObject> transform) {
    const auto table = MakeShared<RoleAttributes>(transform);
    for (const auto& [name, number] : TypeOf<AttributeType>().enumerators) {
        table->AddAttribute(static_cast<AttributeType>(number), MakeShared<Attribute>());
    }
    return table;
}

void RoleAttributes::AddAttribute(AttributeType type, Shared<Attribute> attribute) {
    if (ContainsKey(type)) {
        Log::Error("RoleAttributes已经包含这个类型的属性,不能重复添加");
        return;
    }
    allAttribute.Add(type, std::move(attribute));
}

Shared<Attribute> RoleAttributes::Item(AttributeType type) const {
    if (const Shared<Attribute>* found = allAttribute.Find(type)) return *found;
    Log::Error("RoleAttributes没有找到对应的属性  " + EnumName(type));
    return {};
}

} // namespace RPG
