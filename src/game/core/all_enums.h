#pragma once

/// The enumerations that several parts of the game share. Content may give them by number, so the values
/// stay.
namespace AllEnums {

enum class BuildID { Unknown = 0, Tribe = 1, Barrack = 2, Transport = 3, StoreHouse = 4, Hero = 5 };

enum class CommonItemID {
    gold = 1,
    gem = 2,
    people = 3,
    wood = 4,
    food = 5,
    mineral = 6,
    dragonbone = 7,
    wood_max = 9,
    dragonbone_max = 10,
    food_max = 11,
    mineral_max = 12,
    trex_tooth = 13,
    enargy_item = 14,
};

/// The id of the item that raises a resource's capacity; 0 when there is none.
int GetItemLimitItemID(CommonItemID id);

} // namespace AllEnums
