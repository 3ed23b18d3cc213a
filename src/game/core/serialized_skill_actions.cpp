/*
 * Reflects a component's list of pairs, together with the nested pair type.
 */
#include "game/core/serialized_skill_actions.h"

#include "engine/content/reflect.h"
#include "game/units/enemy/skills/timeline.h"

REFLECT(SerializedSkillActions::Skill_Action) {
    FIELDS(eTrigger, eEvent);
}

REFLECT(SerializedSkillActions, Component) {
    FIELDS(enemyEDatas);
}
