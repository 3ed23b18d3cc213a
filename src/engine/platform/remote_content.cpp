/*
 * Serves requests for remote content from the local content under "remote/". Each request gets a
 * routine that runs over several frames and writes size, progress, failure and scene into the
 * RemoteRequest that the caller holds meanwhile. How far it goes depends on the Goal, and a goal
 * includes the steps of those before it. Completed transfers are remembered for the run, so a
 * later request for the same path has nothing to download.
 */
#include "engine/platform/remote_content.h"

#include "engine/async/wait.h"
#include "engine/base/per_run.h"
#include "engine/base/time.h"
#include "engine/content/content.h"
#include "engine/scene/scene.h"

namespace engine::RemoteContent {

namespace {

struct Service {
    std::string catalogueAddress;
    List<std::string> downloadedPaths;
    float downloadSeconds = 1;
    bool failsNextDownload = false;
};

PerRun<Service> service;

/// How far a request goes.
enum class Goal { Size, Download, Scene };

std::string PathOf(std::string_view key) {
    return "remote/" + std::string(key.empty() ? DefaultKey : key);
}

// Also 0 for content that does not exist, which Serve tells apart by loading the prototype itself.
std::int64_t MissingBytes(const std::string& path) {
    if (service->downloadedPaths.Contains(path) || !Content::Load<SceneObject>(path)) return 0;
    return std::ssize(Content::ReadFile(path).value_or(""));
}

void Fail(RemoteRequest& request, const std::string& path, std::string_view reason) {
    request.failed = true;
    Log::Error("The remote content \"" + path + "\" " + std::string(reason) + ".");
}

Routine Transfer(Shared<RemoteRequest> request, std::string path) {
    Log::Info("Serving \"" + path + "\" locally in place of the catalogue at " + service->catalogueAddress);
    // Taken and cleared at the start, so the failure strikes one transfer and not the next.
    const bool breaksOff = std::exchange(service->failsNextDownload, false);
    const double start = Time::RealExact();
    const double seconds = service->downloadSeconds;

    DownloadStatus& status = request->status;
    while (status.downloadedBytes < status.totalBytes) {
        co_await NextFrame();
        // With 1000 bytes and 2 seconds, 0.5 seconds in gives a share of 0.25 and 250 bytes. A
        // duration of 0 completes on the first frame.
        const double share = seconds > 0 ? Clamp((Time::RealExact() - start) / seconds, 0, 1) : 1;
        // Leaves the path out of the downloaded ones, so that the next request starts again from 0
        // bytes.
        if (breaksOff && share >= 0.5) co_return Fail(*request, path, "could not be downloaded");
        status.downloadedBytes = static_cast<std::int64_t>(share * static_cast<double>(status.totalBytes));
    }
    service->downloadedPaths.push_back(path);
}

Task Serve(Shared<RemoteRequest> request, std::string key, Goal goal) {
    const std::string path = PathOf(key);
    request->status.totalBytes = MissingBytes(path);
    co_await NextFrame();

    const Ref<SceneObject> prototype = Content::Load<SceneObject>(path);
    if (!prototype) co_return Fail(*request, path, "is not in the catalogue");
    if (goal == Goal::Size) co_return;

    if (request->status.totalBytes > 0) co_await Transfer(request, path);
    // A failed Transfer ends just itself, so the flag has to be checked before the scene is
    // loaded.
    if (goal == Goal::Download || request->failed) co_return;

    co_await NextFrame();
    request->scene = Scenes::LoadNow(key, *prototype);
}

Shared<const RemoteRequest> Request(std::string_view key, Goal goal) {
    const Shared<RemoteRequest> request = MakeShared<RemoteRequest>();
    request->work = Serve(request, std::string(key), goal);
    return request;
}

} // namespace

void SetCatalogueAddress(std::string address) {
    service->catalogueAddress = std::move(address);
}

Shared<const RemoteRequest> QueryDownloadSize(std::string_view key) {
    return Request(key, Goal::Size);
}

Shared<const RemoteRequest> Download(std::string_view key) {
    return Request(key, Goal::Download);
}

Shared<const RemoteRequest> LoadScene(std::string_view key) {
    return Request(key, Goal::Scene);
}

void SetDownloadSeconds(float seconds) {
    service->downloadSeconds = seconds;
}

void FailNextDownload() {
    service->failsNextDownload = true;
}

} // namespace engine::RemoteContent
