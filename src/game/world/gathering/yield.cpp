/*
 * Rolls an entry's chance, works out its amount from the map level and the hero's
 * InteractCountScale, and hands the amount to the squad. The amount is read from the hero's
 * attributes, so a Hero has to exist.
 */
#include "game/world/gathering/yield.h"

#include <cstdint>

#include "engine/content/reflect.h"
#include "engine/render/sprite.h"
#include "game/rpg/attribute.h"
#include "game/save/player_data_helper.h"
#include "game/units/hero/hero.h"
#include "game/world/items/items.h"
#include "game/world/squad/team.h"

std::optional<int> Yield::TryGrant(Vec3 position, const std::string& sourceName) const {
    if (Random::Value() > dropChance) return {};
    const int amount = Amount();
    Hero::Squad()->GetResource(position, itemObj, amount, customSprite, 1, sourceName);
    return amount;
}

int Yield::Amount() const {
    // Widened to 64 bits, so that the subtraction cannot overflow for any int level.
    const auto levelsAboveFirst = static_cast<float>(std::int64_t{PlayerDataHelper::GetMapLevel()} - 1);
    // With the defaults, map level 4 gives 10 + 1 * 3 = 13. A scale total of 2 then makes it 26.
    const int amount =
        ToInt(static_cast<float>(ResourcesCount_Each) + ResourcesCount_Each_Level_Add * levelsAboveFirst);

    const RPG::RoleAttributes& attributes = *Hero::Instance()->roleAttributes;
    if (!attributes.ContainsKey(RPG::AttributeType::InteractCountScale)) return amount;
    return ToInt(attributes[RPG::AttributeType::InteractCountScale]->Total() * static_cast<float>(amount));
}

REFLECT(Yield) {
    FIELDS(itemObj, ResourcesCount_Each, ResourcesCount_Each_Level_Add, customSprite, dropChance);
    type.Check([](const Yield& entry, const ReportMistake& report) {
        if (!entry.itemObj) report("a drop entry needs an itemObj");
    });
}
