/*
 * Turns a resource's id into the id of its capacity item and registers the shared enumerations for
 * reflection.
 */
#include "game/core/all_enums.h"

#include "engine/content/reflect.h"

int AllEnums::GetItemLimitItemID(CommonItemID id) {
    using enum CommonItemID;
    switch (id) {
        case wood: return static_cast<int>(wood_max);
        case food: return static_cast<int>(food_max);
        case mineral: return static_cast<int>(mineral_max);
        case dragonbone: return static_cast<int>(dragonbone_max);
        // Gold, people and the capacity items themselves are among those that land here; 0 is no
        // CommonItemID.
        default: return 0;
    }
}

REFLECT_ENUM(AllEnums::BuildID, Unknown, Tribe, Barrack, Transport, StoreHouse, Hero);
REFLECT_ENUM(AllEnums::CommonItemID, gold, gem, people, wood, food, mineral, dragonbone, wood_max,
             dragonbone_max, food_max, mineral_max, trex_tooth, enargy_item);
