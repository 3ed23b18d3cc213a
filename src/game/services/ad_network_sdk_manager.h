#pragma once

#include <mutex>

#include "engine/platform/ad_network.h"
#include "game/core/prefab_list.h"
#include "game/core/singleton.h"

class AdsBridge;

/// The game's account with the ad network.
class AdAccountObj final : public SingleScriptableObject {
public:
    std::string id;
    /// The slot for rewarded videos.
    std::string adUnitId;
};

/// Binds the ad network to the bridge: starts it, holds one loaded video and passes its callbacks on.
class AdNetworkSdkManager final : public SingleTon<AdNetworkSdkManager> {
public:
    /// Starts the network. If that fails, this run has no videos.
    void Init(AdsBridge& bridge);

    std::string id;
    std::string adUnitId;

private:
    class LoadCallbackListener;
    class PlayCallbackListener;

    using SingleTon::Init;

    void OnNetworkStarted(bool success, const std::string& message);
    void InitializeRewardedAds();
    bool HoldsVideo() const;
    Shared<RewardedVideo> ExchangeVideo(Shared<RewardedVideo> next);
    void ShowVideo();

    /// A singleton, which lasts as long as this one.
    AdsBridge* adsBridge = nullptr;
    mutable std::mutex videoMutex;
    Shared<RewardedVideo> videoAd;
};
