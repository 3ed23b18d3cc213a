#pragma once

#include "game/prelude.h"

/// Where maps that are not part of the build come from.
struct ContentDeliveryConfig {
    static constexpr std::string_view cds_url =
        "https://content.varn.invalid/client_api/v1/buckets/maps/release_by_badge/latest/entry_by_path/"
        "content";
};

namespace RemoteAssetDownloader {

/// Downloads what the key still lacks. `progressUpdater` hears the fraction that is done.
Task UpdateResource(std::string key, Handler<float> progressUpdater = {});

/// Downloads and loads a map, and shows how far that is on the loading panel. `onLoaded` gets the scene
/// before its objects start, or an empty Ref after a failure.
Task LoadMap(std::string key, Handler<Ref<Scene>> onLoaded);

} // namespace RemoteAssetDownloader
