#pragma once

#include <optional>

#include "game/prelude.h"

class ItemObj;

namespace engine {
class Sprite;
}

/// One thing that a gatherable, a loose resource or a crop gives.
struct Yield {
    /// Draws the chance and, when it passes, hands the amount to the squad. Gives the amount, or nothing for
    /// an entry that was passed over.
    std::optional<int> TryGrant(Vec3 position, const std::string& sourceName) const;
    /// What it is worth at the current map level, to the current hero.
    int Amount() const;

    Ref<ItemObj> itemObj;
    int ResourcesCount_Each = 10;
    /// Added for each map level above the first.
    float ResourcesCount_Each_Level_Add = 1;
    /// Flies to the bag in place of the item's own icon.
    Ref<Sprite> customSprite;
    float dropChance = 1;
};

/// The game seconds between the grants of one use or one harvest.
inline constexpr float YieldInterval = 0.2f;
