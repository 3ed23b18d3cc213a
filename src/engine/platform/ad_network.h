#pragma once

// The rewarded-video service. The local form has videos that are a placeholder screen with a countdown. Like
// a real network it never calls back inside a call: with a window its callbacks come from a thread of its
// own, and headless from a later step of the frame. None comes after the Runtime's quit event.

#include <functional>
#include <string>

#include "engine/base/shared.h"

namespace engine {

/// What the network may find out about the device, and what it is told instead.
struct AdPrivacy {
    bool mayUseWifiState = true;
    bool mayUseLocation = true;
    bool mayListApps = true;
    bool mayUsePhoneState = true;
    bool mayWriteExternalStorage = true;
    std::string macAddress;
    std::string imei;
    std::string oaid;
    double latitude = 0;
    double longitude = 0;
};

/// A place in the game for ads, as the network's account knows it.
struct AdSlot {
    enum class Type { RewardedVideo };
    enum class Orientation { Vertical, Horizontal };

    std::string id;
    int imageWidth = 0;
    int imageHeight = 0;
    bool supportsDeepLinks = false;
    int adCount = 1;
    Type type = Type::RewardedVideo;
    std::string userId;
    Orientation orientation = Orientation::Vertical;
    std::string mediaExtra;
};

/// Hears one play: first OnShown, then its outcome, and OnClosed last.
class VideoPlayListener {
public:
    virtual ~VideoPlayListener() = default;

    virtual void OnShown() {}
    /// The player tapped the advertiser's bar.
    virtual void OnBarClicked() {}
    /// The video ran to its end. The reward follows.
    virtual void OnVideoComplete() {}
    virtual void OnRewardVerified(bool verified, int amount, const std::string& rewardName) {}
    virtual void OnSkipped() {}
    virtual void OnVideoError() {}
    virtual void OnClosed() {}
};

/// A loaded video, good for one play. Use it on the main thread.
class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;

    virtual void SetPlayListener(Shared<VideoPlayListener> listener) = 0;
    /// A video that was shown before, or while another plays, reports only an error and its close.
    virtual void Show() = 0;
};

/// Hears one load: either OnError, or OnVideoLoaded and then OnVideoCached.
class VideoLoadListener {
public:
    virtual ~VideoLoadListener() = default;

    virtual void OnError(int code, const std::string& message) {}
    virtual void OnVideoLoaded(Shared<RewardedVideo> video) {}
    virtual void OnVideoCached() {}
};

/// Any thread may use it.
class AdLoader {
public:
    virtual ~AdLoader() = default;

    virtual void LoadRewardedVideo(const AdSlot& slot, Shared<VideoLoadListener> listener) = 0;
};

namespace AdNetwork {

/// Call it on the main thread.
void Start(const AdPrivacy& privacy, std::function<void(bool success, const std::string& message)> onDone);
/// Any thread may call it, after Start. Its loads fail unless the start has succeeded.
Shared<AdLoader> CreateLoader();

} // namespace AdNetwork

} // namespace engine
