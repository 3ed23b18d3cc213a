#pragma once

#include "game/core/singleton.h"

/// Casual mode shows the world alone, without the HUD.
class CasualModeMgr final : public SingleTonMono<CasualModeMgr> {
public:
    void SetCasualMode(bool casualMode);

    void OnEnable() override;

    bool InCasualMode = false;
};
