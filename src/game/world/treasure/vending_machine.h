#pragma once

#include "game/ui/head_ui.h"

class SkillBuyPanel;

namespace engine {
class Renderer;
}

/// Shows above a vending machine how much of its cooldown has passed.
class VendingMachineHeadUI final : public HeadUIBase {
public:
    Ref<Slider> slider;
};

/// A machine that opens the spell shop when the hero kicks it. It flickers while the shop's video is on
/// offer.
class VendingMachineController final : public Component {
public:
    /// The named timers that hold the end of the cooldown, and the number of today's videos.
    static constexpr const char* coolTimeKey = "VendingMachineRefreshTime";
    static constexpr const char* adsUseCountKey = "VendingMachineUseCountByAds";

    /// The cooldown after a video, when so many were watched before it on the same day.
    int CoolTimeAfter(int earlierUses) const;
    /// For the shop to call once it has stored a new cooldown.
    void BuyCallback();

    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(Ref<Collider> other) override;
    void OnDestroy() override;

    /// Whether a cooldown runs.
    bool Used = false;
    Ref<SkillBuyPanel> SkillBuyPanelPrefab;
    /// The end of the cooldown, on the wall clock.
    int refreshTime = 0;
    /// The template until the machine starts, and its own copy from then on.
    Ref<VendingMachineHeadUI> HeadUIPrefab;
    /// Optional.
    Ref<SceneObject> HeadUIPoint;
    /// In seconds, and never empty. The last holds for every further use.
    List<int> CoolTimes{300, 600, 1200, 1800};

private:
    void Flicker();
    void ShowCooldown() const;
    Routine KickAndOpenShop();

    List<Ref<Renderer>> rs;
    RandomGenerator flickering;
    bool kicking = false;
};
