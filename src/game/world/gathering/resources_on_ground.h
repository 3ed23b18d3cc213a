#pragma once

#include "game/world/gathering/yield.h"

/// Loose resources that the hero collects by walking up to them.
class ResourcesOnGround final : public Component {
public:
    using DropData = Yield;

    void Collect();

    void OnFrame() override;
    void OnDisable() override;

    List<DropData> dropDatas;
    float ClaimDistance = 1;
    bool collected = false;
    /// Raised when the object is disabled or destroyed. Its listeners are dropped afterwards.
    WiredEvent<> OnDisableEvent;
};
