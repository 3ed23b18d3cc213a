#pragma once

#include "game/prelude.h"

/// The base of every item definition.
class ItemBaseObj : public DataAsset {
public:
    /// The item's identity, in the save and in the registry.
    std::string saveKey;
};
