/*
 * Runs the game without a window in fixed steps of 1/60 s, then turns the outcome into a line of
 * summary and an exit status. Play owns the Runtime and ends it on return, and RunHeadless reads
 * the results afterwards from a Summary that outlives it.
 */
#include "app/headless_loop.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "app/quit_signals.h"
#include "app/save_folder.h"
#include "engine/platform/preferences.h"
#include "engine/render/drawing.h"
#include "engine/runtime.h"

namespace app {

namespace {

constexpr double FramesPerSecond = 60;

struct Summary {
    std::int64_t frames = 0;
    int objects = 0;
    /// Filled in when the Runtime ends.
    std::shared_ptr<const std::string> unsaved;
};

void Play(const Options& options, Summary& summary) {
    // A limit of 2.5 s gives 150 frames. With no limit the count is out of reach in practice, so
    // only a quit request ends the loop.
    const std::int64_t lastFrame =
        options.seconds ? std::llround(*options.seconds * FramesPerSecond) : INT64_MAX;
    engine::Runtime runtime(options.settings);
    engine::Preferences::Open();
    summary.unsaved = WatchLastFlush();
    for (; summary.frames < lastFrame && !QuitRequested(); ++summary.frames) {
        runtime.RunFrame(1 / FramesPerSecond);
    }
    // The picture and the object count are taken here, while the Runtime still exists.
    if (!options.screenshot.empty()) engine::Drawing::CaptureScreen().SavePng(options.screenshot);
    summary.objects = engine::ObjectStore::LiveCount();
}

} // namespace

ExitStatus RunHeadless(const Options& options) {
    const auto start = std::chrono::steady_clock::now();
    Summary summary;
    Play(options, summary);
    // Loading and shutting down are included, not just the frames.
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;

    // Asked only now, since quitting can fault, and makes the last flush.
    const int faults = engine::Faults::Count();
    const bool unsaved = !summary.unsaved->empty();
    fmt::print("{} frames ({:.1f} s) in {:.2f} s, seed {}, {} objects, {} faults{}\n", summary.frames,
               static_cast<double>(summary.frames) / FramesPerSecond, taken.count(), options.settings.seed,
               summary.objects, faults, unsaved ? ", and the last save failed" : "");
    if (unsaved) ReportUnsaved(options.settings.saveDir, *summary.unsaved);
    if (faults > 0) return ExitStatus::Fault;
    return unsaved ? ExitStatus::CannotRun : ExitStatus::Success;
}

} // namespace app
