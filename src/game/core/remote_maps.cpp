/*
 * Downloads remote content and loads remote maps with a progress display. UpdateResource asks for
 * the size first and polls a download only when bytes are lacking. RemoteMapLoad runs two tasks
 * side by side: Run waits for the scene request, while ShowProgress redraws the panel from that
 * request's status each frame until Run stops it.
 */
#include "game/core/remote_maps.h"

#include "engine/platform/remote_content.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/language_config.h"
#include "game/core/wait_time.h"
#include "game/screens/loading_panel.h"
#include "game/services/analytics_mgr.h"

namespace {

constexpr int DownloadingText = 120;
constexpr int UnpackingText = 121;

/// The part of the bar that the download fills.
constexpr float DownloadShare = 0.9f;
constexpr float AlmostFull = 0.99f;
constexpr float PollInterval = 0.01f;

// Counts 1024 * 1024 bytes to the megabyte, with one decimal: 1572864 bytes give "1.5M".
std::string Megabytes(std::int64_t bytes) {
    return ToFixed(static_cast<float>(bytes) / (1024 * 1024), 1) + "M";
}

} // namespace

Task RemoteAssetDownloader::UpdateResource(std::string key, Handler<float> progressUpdater) {
    const Shared<const RemoteRequest> size = RemoteContent::QueryDownloadSize(key);
    co_await size->work;
    if (size->status.totalBytes > 0) {
        const Shared<const RemoteRequest> download = RemoteContent::Download(key);
        while (!download->IsDone()) {
            const float fraction = download->status.Fraction();
            Log::Info(FormatText("已经下载：{0}%", fraction));
            progressUpdater(fraction);
            co_await IEnumeratorEmss::GetAwaiter(WaitTime(PollInterval, false));
        }
        // A failure raises nothing here; the caller sees the task end, and the closing log line is
        // left out.
        if (download->failed) co_return;
    }
    if (!size->failed) Log::Info("下载完成：" + key);
}

RemoteMapLoad::RemoteMapLoad(std::string key, Ref<LoadingPanel> loadingPanel)
    : mapName(std::move(key)), panel(loadingPanel) {}

Task RemoteMapLoad::Run() {
    // Must be set before ShowProgress starts, which reads it.
    request = RemoteContent::LoadScene(mapName);
    panel->downloadText->SetActive(true);
    const Task display = ShowProgress();
    co_await request->work;
    // ShowProgress loops without end, so it has to be stopped here, before the text is hidden.
    display.Stop();
    panel->downloadText->SetActive(false);
    // Pairs with the start event: a map that needed no download reports neither.
    if (needDownloadInit && !request->failed) Report("download_map_finish");
}

// Call it after Run has made the request; before that there is none to read.
Ref<Scene> RemoteMapLoad::LoadedScene() const {
    return request->scene;
}

Task RemoteMapLoad::ShowProgress() {
    const std::string unpacking = LanguageConfig::Get(UnpackingText);
    for (;;) {
        const float fraction = request->status.Fraction();
        // A fraction of 0 matches neither branch and leaves the panel as it is.
        if (fraction == 1) {
            ShowUnpacking(unpacking);
        } else if (fraction > 0) {
            ShowDownloading();
        }
        co_await EndOfFrame();
    }
}

void RemoteMapLoad::ShowDownloading() {
    // The exchange lets the start event through on the first call only.
    if (!std::exchange(needDownloadInit, true)) Report("download_map_start");
    const DownloadStatus& status = request->status;
    panel->SetProgress(DownloadShare * status.Fraction());
    panel->downloadText->SetText(LanguageConfig::Get(DownloadingText) + Megabytes(status.downloadedBytes) +
                                 "/" + Megabytes(status.totalBytes));
}

// How long this takes is unknown, so the bar leaps to the download's share and creeps on from there.
void RemoteMapLoad::ShowUnpacking(const std::string& caption) const {
    panel->downloadText->SetText(caption);
    const float fill = panel->sliderFg->FillAmount();
    // A fill of 0.5 jumps to between 0.58 and 0.7, and one of 0.85 stops at 0.9. From there it
    // gains 0.01 a frame up to 0.99, so the bar never looks finished while work goes on.
    const float next =
        fill < DownloadShare ? Clamp(fill + Random::Range(0.08f, 0.2f), 0, DownloadShare) : fill + 0.01f;
    panel->SetProgress(Clamp(next, 0, AlmostFull));
}

void RemoteMapLoad::Report(const std::string& event) const {
    AnalyticsMgr::DesignEvent(event, {{"map_name", mapName}});
}
