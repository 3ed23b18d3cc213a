#include "game/units/enemy/skills/timeline.h"

#include "engine/content/reflect.h"

REFLECT(EnemyTriggerBase) {}

REFLECT(EnemyEventBase) {}
