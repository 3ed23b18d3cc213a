#include "game/core/arg_table.h"

#include <cstdint>

#include "engine/content/reflect.h"
#include "game/core/utility.h"
#include "game/save/player_data_helper.h"

namespace {

/// The level is wide, since a saved one may stand at either end of an int's range.
int SpawnTimeAt(std::int64_t tribeLevel) {
    constexpr float FirstLevelSeconds = 60;
    constexpr float GrowthPerLevel = 0.5f;
    return ToInt(FirstLevelSeconds + FirstLevelSeconds * static_cast<float>(tribeLevel - 1) * GrowthPerLevel);
}

int TribeLevel() {
    return PlayerDataHelper::GetBuildingLevel(AllEnums::BuildID::Tribe);
}

} // namespace

int ArgTable::PeopleSpawnTime() const {
    return SpawnTimeAt(TribeLevel());
}

int ArgTable::LastLevel_PeopleSpawnTime() const {
    return SpawnTimeAt(std::int64_t{TribeLevel()} - 1);
}

std::string ValueData::CustomShow() const {
    return PercentShow ? Utility::PercentText(value) : ToText(value);
}

REFLECT(ValueData) {
    FIELDS(value, PercentShow);
}
