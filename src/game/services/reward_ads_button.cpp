/*
 * Plays a rewarded video when its button is clicked and passes the outcome to the listeners wired
 * to it. While the component is enabled, it keeps the button grey whenever no video is ready. A
 * click raises an input mask over the screen, and success and failure both end in Conclude, which
 * lowers it. Showing, clicking and the outcome are reported to analytics under buttonName.
 */
#include "game/services/reward_ads_button.h"

#include "engine/content/content.h"
#include "engine/content/reflect.h"
#include "engine/render/material.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/services/ads_bridge.h"
#include "game/services/analytics_mgr.h"
#include "game/ui/ui_manager.h"

namespace {

void Report(const std::string& placement, const std::string& state,
            const Analytics::Parameters& details = {}) {
    Analytics::Parameters parameters{{"ads_name", placement}, {"ads_state", state}};
    for (const auto& [key, value] : details) parameters.Add(key, value);
    AnalyticsMgr::DesignEvent("ads_event", std::move(parameters));
}

void BlockInput(bool blocked) {
    UIManager::It()->GlobalMask->SetActive(blocked);
}

/// A listener that fails must not leave the screen blocked.
void Conclude(const WiredEvent<>& outcome) {
    // Listeners run while the mask is still up, so the player cannot click anything until they are
    // done.
    Guard("the outcome of a video", [&] { outcome.Raise(); });
    BlockInput(false);
}

} // namespace

void RewardAdsButton::OnCreate() {
    button = GetComponent<Button>();
    button->onClick.Add(this, &RewardAdsButton::ShowRewarded);
}

void RewardAdsButton::OnEnable() {
    Report(buttonName, "button_show", {{"has_ads", AdsBridge::It().HasAds()}});
}

void RewardAdsButton::OnFrame() {
    // checkTime starts at the full interval, so the first frame checks at once. After that real
    // time is added up, so checks go on while the game is paused.
    if (checkTime >= CheckInterval) {
        checkTime = 0;
        ShowAvailability();
    }
    checkTime += Time::RealDelta();
}

void RewardAdsButton::ShowAvailability() {
    const bool available = AdsBridge::It().HasAds();
    // Overwrites whatever state other code gave the button. To hold it off for another reason,
    // disable this component too, as RightData::UpdateCount does.
    button->SetInteractable(available);
    if (const Ref<Image> image = button->TargetGraphic().As<Image>()) {
        image->material = available ? nullptr : Content::Load<Material>("BWUI");
    }
}

void RewardAdsButton::ShowTips(const std::string& tips) {
    if (!tipsText) return;
    tipsText->SetText(tips);
    tipsText->SetActive(true);
}

void RewardAdsButton::ShowRewarded() {
    *lastClickButton = this;
    Report(buttonName, "button_click");
    BlockInput(true);
    // The player is owed the outcome even if the button goes meanwhile, so its storage is kept till then.
    const auto storage = ObjectStore::Pin(*this);
    AdsBridge::It().ShowAds([this, storage] { OnPlaySeccessed(); },
                            [this, storage](const AdsBridge::Message& message) { OnPlayFailed(message); });
}

void RewardAdsButton::OnPlaySeccessed() {
    Report(buttonName, "ads_end");
    Conclude(OnSeccessCustomEvent);
}

void RewardAdsButton::OnPlayFailed(const std::optional<std::string>& errorMsg) {
    // Without a message the key is still sent, with a null value.
    Report(buttonName, "ads_failed", {{"ads_errmsg", errorMsg ? Analytics::Value(*errorMsg) : nullptr}});
    Conclude(OnFailedCustomEvent);
}

REFLECT(RewardAdsButton, Component) {
    FIELDS(buttonName, OnSeccessCustomEvent, OnFailedCustomEvent, tipsText);
    METHODS(ShowRewarded, ShowTips);
}
