#pragma once

#include <optional>

#include "game/prelude.h"

namespace engine {
class Button;
class Text;
} // namespace engine

/// Makes the button on its object play a rewarded video. The button is grey while there is none to play.
class RewardAdsButton final : public Component {
public:
    /// Of all placements.
    static inline PerRun<Ref<RewardAdsButton>> lastClickButton;

    /// Empty until the object is first active.
    Ref<Button> myButton() const { return button; }

    void ShowRewarded();
    /// Shows a hint under the button.
    void ShowTips(const std::string& tips);

    // The outcome of a video. It may arrive after the button is destroyed.
    void OnPlaySeccessed();
    void OnPlayFailed(const std::optional<std::string>& errorMsg);

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

    /// Names the placement in analytics.
    std::string buttonName;
    WiredEvent<> OnSeccessCustomEvent;
    WiredEvent<> OnFailedCustomEvent;
    Ref<Text> tipsText;

private:
    /// In real seconds.
    static constexpr float CheckInterval = 2;

    void ShowAvailability();

    Ref<Button> button;
    float checkTime = CheckInterval;
};
