#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>

#include "game/core/singleton.h"

/// The seam between the game and whichever ad network plays its rewarded videos. It keeps one video loaded,
/// and brings what the network reports from its own threads to the main one.
class AdsBridge final : public SingleTon<AdsBridge> {
public:
    /// A skipped video fails without a message.
    using Message = std::optional<std::string>;
    using FailureHandler = Handler<const Message&>;

    bool HasAds() const;
    /// Plays the video. Exactly one of the callbacks runs, on the main thread, unless a later request takes
    /// this one's place first. Without a video the request fails inside this call.
    void ShowAds(Action seccess, FailureHandler failed);
    void LoadAds() const;

    // The rest is for the network's binder, on any thread.

    void Bind(std::function<bool()> hasAds, std::function<void()> load, std::function<void()> show);

    void OnAdLoadedEvent(const std::string& adUnitId);
    void OnAdLoadFailedEvent(const std::string& adUnitId, const std::string& errorMsg);
    void OnAdBeginPlayEvent(const std::string& adUnitId);
    void OnAdClickedEvent(const std::string& adUnitId) {}
    void OnAdCloseEvent(const std::string& adUnitId, const std::string& adInfo);
    void OnAdPlayFailedEvent(const std::string& adUnitId, const Message& errorMsg);
    void OnAdPlayFinishEvent(const std::string& adUnitId);

    /// The seconds between two offers of a video after the hero's death.
    int AdsCoolTime = 1800;

protected:
    void Init() override;

private:
    struct Binding {
        std::function<bool()> HasAdsFunc;
        std::function<void()> ShowAdsEvent;
        std::function<void()> LoadAdsEvent;
    };

    struct Request {
        Action PlayFinishEvent;
        FailureHandler PlayFailedEvent;
    };

    Binding CurrentBinding() const;
    /// Ends the request that is open. Its callbacks are empty when there was none. Hand it whole to the main
    /// thread, the only one that may free what they hold.
    Request TakeRequest();

    mutable std::mutex mutex;
    Binding binding;
    std::optional<Request> request;
    /// The loads that have failed in a row.
    std::atomic<int> retryAttempt = 0;
};
