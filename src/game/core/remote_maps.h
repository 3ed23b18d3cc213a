#pragma once

#include "game/prelude.h"

class LoadingPanel;

namespace engine {
struct RemoteRequest;
}

/// Where maps that are not part of the build come from.
struct ContentDeliveryConfig {
    static constexpr std::string_view cds_url =
        "https://content.varn.invalid/client_api/v1/buckets/maps"
        "/release_by_badge/latest/entry_by_path/content";
};

namespace RemoteAssetDownloader {

/// Downloads what the key still lacks. `progressUpdater` hears the fraction that is done.
Task UpdateResource(std::string key, Handler<float> progressUpdater = {});

} // namespace RemoteAssetDownloader

/// The download and loading of one map, which the loading panel shows as it goes.
class RemoteMapLoad {
public:
    RemoteMapLoad(std::string key, Ref<LoadingPanel> loadingPanel);

    /// Ends before the map's objects start.
    Task Run();
    /// Empty after a failure.
    Ref<Scene> LoadedScene() const;

private:
    Task ShowProgress();
    void ShowDownloading();
    void ShowUnpacking(const std::string& caption) const;
    void Report(const std::string& event) const;

    std::string mapName;
    Ref<LoadingPanel> panel;
    Shared<const RemoteRequest> request;
    /// Whether anything had to be downloaded.
    bool needDownloadInit = false;
};
