#pragma once

#include "game/prelude.h"
#include "game/rpg/enums.h"

class FightRole;

namespace engine {
class Sprite;
}

namespace RPG {

class Attribute;

/// How stats are named, shown and applied.
namespace RPGHelper {

// Names in the player's language; empty for what has none.
std::string EFTargetToString(EFTarget eF);
std::string EFPropertyToString(AttributeType eF);
std::string QualityToString(int quality);

/// Grey, green, blue, purple and orange for 0 to 4; otherwise white.
Color32 QualityToColor(int quality);
/// The same as widgets take it.
Color QualityTint(int quality);
Ref<Sprite> GetAttributeIcon(AttributeType attribute);

/// "12.5%" or a whole number. `showFlag` puts "+" before a positive value.
std::string ValueToString(float value, bool percentShow, bool showFlag);
std::string ValueToString(ValueType type, float value, bool showFlag);

/// Adds the value to the bonus that its type names, and returns the amount to subtract later.
/// `maxHpAttribute` is read for maxhp_precent only.
float ValueCompute(const Shared<Attribute>& attribute, ValueType valueType, float value,
                   const Shared<Attribute>& maxHpAttribute);

/// Heals by `value`, or by that fraction of the unit's maximum health, in whole points.
void Heal(FightRole& unit, float value, bool isFraction);

/// Tests for the hero and for the kinds of soldiers and enemies. Any other kind accepts anything.
bool TargetIsTargetType(Ref<FightRole> releaser, Ref<FightRole> targetr, EFTarget limitTargetType);

} // namespace RPGHelper

} // namespace RPG

namespace RPGHelper = RPG::RPGHelper;
