#pragma once

#include "game/core/all_enums.h"

/// The game's questions about the player's state, and its changes to it.
namespace PlayerDataHelper {

/// 0 for a building that has no saved level yet.
int GetBuildingLevel(AllEnums::BuildID buildID);

} // namespace PlayerDataHelper
