/*
 * Registers the costs, awards and conditions of a level step for reflection.
 */
#include "game/rpg/level_up_data.h"

#include "engine/content/reflect.h"

REFLECT(LevelUpData) {
    FIELDS(expends, awards, conditions);
}
