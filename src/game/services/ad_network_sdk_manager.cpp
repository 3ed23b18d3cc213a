/*
 * Loads rewarded videos from the ad network and gives the bridge its functions for asking, loading
 * and showing. Init reads the account and starts the network; only after a successful start are
 * these functions bound and the first load requested. A loaded video waits in videoAd, behind a
 * mutex, until ShowVideo takes it. The two listeners turn the network's callbacks into bridge
 * events, and the bridge decides about retries and further loads.
 */
#include "game/services/ad_network_sdk_manager.h"

#include "engine/content/reflect.h"
#include "game/core/utility.h"
#include "game/services/ads_bridge.h"

namespace {

/// The network learns nothing about the device, and is told a fixed place.
AdPrivacy StrictPrivacy() {
    return {.mayUseWifiState = false,
            .mayUseLocation = false,
            .mayListApps = false,
            .mayUsePhoneState = false,
            .mayWriteExternalStorage = false,
            .latitude = 19.9,
            .longitude = 116.4};
}

AdSlot RewardedSlot(std::string id) {
    return {.id = std::move(id),
            .imageWidth = 640,
            .imageHeight = 320,
            .supportsDeepLinks = true,
            .adCount = 2,
            .type = AdSlot::Type::RewardedVideo,
            .userId = "user123",
            .orientation = AdSlot::Orientation::Vertical,
            .mediaExtra = "null"};
}

} // namespace

// A new one is made for each load. It keeps a plain reference, so the manager must outlive the
// loads in progress.
class AdNetworkSdkManager::LoadCallbackListener final : public VideoLoadListener {
public:
    explicit LoadCallbackListener(AdNetworkSdkManager& owner) : manager(owner) {}

    void OnError(int code, const std::string& message) override {
        Log::Error(FormatText("LoadCallbackListener  Onerror  {0}  {1}", code, message));
        manager.adsBridge->OnAdLoadFailedEvent(ToText(code), message);
    }

    void OnVideoLoaded(Shared<RewardedVideo> video) override {
        // The video is stored before the bridge hears of it, so HasAds can already find it when
        // the load counts as a success.
        manager.ExchangeVideo(std::move(video));
        manager.adsBridge->OnAdLoadedEvent({});
    }

private:
    AdNetworkSdkManager& manager;
};

class AdNetworkSdkManager::PlayCallbackListener final : public VideoPlayListener {
public:
    explicit PlayCallbackListener(AdNetworkSdkManager& owner) : manager(owner) {}

    void OnShown() override { manager.adsBridge->OnAdBeginPlayEvent({}); }
    void OnBarClicked() override { manager.adsBridge->OnAdClickedEvent({}); }
    // The bridge treats this as a failure only for a request that is still open, but asks for the
    // next video in either case.
    void OnClosed() override { manager.adsBridge->OnAdCloseEvent({}, {}); }
    void OnSkipped() override { manager.adsBridge->OnAdPlayFailedEvent({}, std::nullopt); }
    void OnVideoError() override { manager.adsBridge->OnAdPlayFailedEvent({}, std::nullopt); }
    void OnRewardVerified(bool, int, const std::string&) override {
        manager.adsBridge->OnAdPlayFinishEvent({});
    }

private:
    AdNetworkSdkManager& manager;
};

void AdNetworkSdkManager::Init(AdsBridge& bridge) {
    // Set before the start, whose callback already uses the bridge.
    adsBridge = &bridge;
    Log::Error("AdNetworkSdkManager Init");
    if (const Ref<AdAccountObj> account = Utility::GetSingleSobj<AdAccountObj>()) {
        id = account->id;
        adUnitId = account->adUnitId;
    }
    AdNetwork::Start(StrictPrivacy(), std::bind_front(&AdNetworkSdkManager::OnNetworkStarted, this));
}

void AdNetworkSdkManager::OnNetworkStarted(bool success, const std::string& message) {
    if (!success) {
        Log::Error("AdNetworkSdkManager 初始化失败  msg= " + message);
        return;
    }
    Log::Error("AdNetworkSdkManager 初始化成功");
    InitializeRewardedAds();
}

void AdNetworkSdkManager::InitializeRewardedAds() {
    // The slot copies adUnitId here, so Init must have read the account before, and a later change
    // to the field does not reach the loads.
    const auto load = [this, loader = AdNetwork::CreateLoader(), slot = RewardedSlot(adUnitId)] {
        loader->LoadRewardedVideo(slot, MakeShared<LoadCallbackListener>(*this));
    };
    adsBridge->Bind([this] { return HoldsVideo(); }, load, [this] { ShowVideo(); });
    adsBridge->LoadAds();
}

bool AdNetworkSdkManager::HoldsVideo() const {
    const std::scoped_lock lock(videoMutex);
    return videoAd != nullptr;
}

Shared<RewardedVideo> AdNetworkSdkManager::ExchangeVideo(Shared<RewardedVideo> next) {
    const std::scoped_lock lock(videoMutex);
    // The swap is one step under the lock, so two callers cannot take the same video. A video that
    // is displaced is let go by the caller, after the lock has ended.
    return std::exchange(videoAd, std::move(next));
}

void AdNetworkSdkManager::ShowVideo() {
    // Taking the video out leaves nothing held, so it cannot be shown twice and HasAds is false
    // until another load succeeds.
    const Shared<RewardedVideo> video = ExchangeVideo(nullptr);
    if (!video) return;
    video->SetPlayListener(MakeShared<PlayCallbackListener>(*this));
    video->Show();
}

REFLECT(AdAccountObj, SingleScriptableObject) {
    FIELDS(id, adUnitId);
}
