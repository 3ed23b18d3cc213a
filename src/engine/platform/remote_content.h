#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/async/task.h"
#include "engine/base/shared.h"

namespace engine {

class Scene;

struct DownloadStatus {
    /// What was missing when the request began.
    std::int64_t totalBytes = 0;
    std::int64_t downloadedBytes = 0;

    /// 1 when nothing is missing.
    float Fraction() const {
        return downloadedBytes >= totalBytes
                   ? 1
                   : static_cast<float>(downloadedBytes) / static_cast<float>(totalBytes);
    }
};

/// One request to the remote content service. It takes at least a frame, and goes on whether it is held or
/// not.
struct RemoteRequest {
    bool IsDone() const { return !work.IsRunning(); }

    /// Await it for the end of the request, good or bad. After a scene load that is before the scene's
    /// OnStart.
    Task work;
    DownloadStatus status;
    /// The reason is on the error log.
    bool failed = false;
    /// What LoadScene has loaded.
    Ref<Scene> scene;
};

/// Scenes that are not part of the build. The local form serves those in the content's folder "remote", by
/// their file names and at a made-up pace, and remembers for the rest of the run what it has served.
namespace RemoteContent {

/// The file that the empty key stands for.
inline constexpr std::string_view DefaultKey = "default";

/// Where the catalogue would be. It only appears in the log; nothing is contacted.
void SetCatalogueAddress(std::string address);

/// The answer is the status's `totalBytes`.
Shared<const RemoteRequest> QueryDownloadSize(std::string_view key);
Shared<const RemoteRequest> Download(std::string_view key);
/// Downloads what is missing, then adds the scene to the loaded ones, under the key as its name.
Shared<const RemoteRequest> LoadScene(std::string_view key);

// For tests.

/// How long any download takes, in real time. A run begins with one second.
void SetDownloadSeconds(float seconds);
/// Makes the next download break off half way.
void FailNextDownload();

} // namespace RemoteContent

} // namespace engine
