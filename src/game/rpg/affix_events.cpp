/*
 * Makes the affix event vocabulary known to reflection; AffixEvent itself has no fields to store.
 */
#include "game/rpg/affix_events.h"

#include "engine/content/reflect.h"

REFLECT_ENUM(ConditionAffixEvents::TriggerType, OnStart, OnTakeEffect, OnDisEffect, OnEnd);
REFLECT_ENUM(ConditionAffixEvents::TargetType, Releaser, Targetr);

REFLECT(ConditionAffixEvents::AffixEvent) {}

REFLECT_HOLDER(ConditionAffixEvents::AffixEventContent);
