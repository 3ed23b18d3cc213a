/*
 * Passes video requests from the game to the functions that Bind has set, and brings the outcomes
 * back. ShowAds records the request, then shows a video or fails at once. The finish, failure and
 * close events take that request, so the first to come decides it and later ones find it empty. A
 * failed load is tried again after a growing wait, and a video that fails or closes is followed by
 * a new load.
 */
#include "game/services/ads_bridge.h"

#include "game/core/loom.h"
#include "game/services/analytics_mgr.h"
#include "game/services/reward_ads_button.h"

namespace {

/// The wait before another load doubles this often, and then stays.
constexpr int MostRetryDoublings = 6;

} // namespace

void AdsBridge::Init() {
    // The network's threads cannot create the dispatcher.
    Loom::It();
}

void AdsBridge::Bind(std::function<bool()> hasAds, std::function<void()> load, std::function<void()> show) {
    const std::scoped_lock lock(mutex);
    binding = {
        .HasAdsFunc = std::move(hasAds), .ShowAdsEvent = std::move(show), .LoadAdsEvent = std::move(load)};
}

AdsBridge::Binding AdsBridge::CurrentBinding() const {
    // Returning a copy lets the functions run outside the lock. They may call back into the
    // bridge, and this mutex cannot be locked twice by one thread.
    const std::scoped_lock lock(mutex);
    return binding;
}

AdsBridge::Request AdsBridge::TakeRequest() {
    const std::scoped_lock lock(mutex);
    return std::exchange(request, std::nullopt).value_or(Request{});
}

bool AdsBridge::HasAds() const {
    const auto hasAds = CurrentBinding().HasAdsFunc;
    return hasAds && hasAds();
}

void AdsBridge::LoadAds() const {
    if (const auto load = CurrentBinding().LoadAdsEvent) load();
}

void AdsBridge::ShowAds(Action seccess, FailureHandler failed) {
    {
        // The lock ends with this block, because HasAds and TakeRequest lock the same mutex.
        const std::scoped_lock lock(mutex);
        const bool videoPlaying = request.has_value();
        request = Request{std::move(seccess), std::move(failed)};
        // No second video starts: the one already playing settles this request.
        if (videoPlaying) return;
    }
    if (HasAds()) {
        CurrentBinding().ShowAdsEvent();
    } else {
        TakeRequest().PlayFailedEvent(std::nullopt);
    }
}

void AdsBridge::OnAdLoadedEvent(const std::string&) {
    retryAttempt = 0;
}

void AdsBridge::OnAdLoadFailedEvent(const std::string&, const std::string&) {
    // The count is raised first, so the waits run 2, 4, 8, 16, 32, 64 and then stay at 64 until a
    // load succeeds.
    const int delay = 1 << std::min(MostRetryDoublings, ++retryAttempt);
    Loom::RunInMainThread([this] { LoadAds(); }, static_cast<float>(delay), true);
}

void AdsBridge::OnAdBeginPlayEvent(const std::string&) {
    Loom::QueueOnMainThread([] {
        const Ref<RewardAdsButton> button = *RewardAdsButton::lastClickButton;
        if (!button) return;
        AnalyticsMgr::DesignEvent("ads_event",
                                  {{"ads_name", button->buttonName}, {"ads_state", "ads_start"}});
    });
}

void AdsBridge::OnAdCloseEvent(const std::string&, const std::string&) {
    // A request that is still open when its video closes has had no outcome, and will get none.
    OnAdPlayFailedEvent({}, std::nullopt);
}

void AdsBridge::OnAdPlayFailedEvent(const std::string&, const Message& errorMsg) {
    Loom::QueueOnMainThread([this, ended = TakeRequest(), errorMsg] {
        LoadAds();
        ended.PlayFailedEvent(errorMsg);
    });
}

void AdsBridge::OnAdPlayFinishEvent(const std::string&) {
    Log::Error("OnReward");
    // The request is taken now and not in the queued work, so a close that follows right after the
    // reward finds nothing left to fail.
    Loom::QueueOnMainThread([ended = TakeRequest()] { ended.PlayFinishEvent(); });
}
