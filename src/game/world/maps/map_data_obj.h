#pragma once

#include "game/save/player_datas.h"

/// What is known of a map while it is not loaded.
class MapDataObj final : public DataAsset {
public:
    /// The name of its scene.
    std::string mapName;
    /// For each item, how many buildings produce it.
    List<PlayerDatas::ItemCountData> resourceBuildingCounts;
};
