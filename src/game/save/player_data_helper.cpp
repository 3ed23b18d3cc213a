#include "game/save/player_data_helper.h"

#include "game/core/game_manager.h"
#include "game/save/player_datas.h"
#include "game/world/buildings/building_obj.h"

namespace PlayerDataHelper {

int GetBuildingLevel(AllEnums::BuildID buildID) {
    return PlayerDatas::It().BuildsLevel->Get(
        GameMamager::It()->PrefabList->GetBuildingObj(buildID)->saveKey);
}

} // namespace PlayerDataHelper
