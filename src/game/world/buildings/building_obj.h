#pragma once

#include "game/prelude.h"

/// The definition of a kind of building.
class BuildingObj : public DataAsset {
public:
    /// The key of its saved level.
    std::string saveKey;
};
