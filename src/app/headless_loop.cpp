#include "app/headless_loop.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdint>

#include "app/quit_signals.h"
#include "engine/platform/preferences.h"
#include "engine/render/drawing.h"
#include "engine/runtime.h"

namespace app {

namespace {

constexpr double FramesPerSecond = 60;

struct Summary {
    std::int64_t frames = 0;
    int objects = 0;
};

Summary Play(const Options& options) {
    const std::int64_t lastFrame =
        options.seconds ? std::llround(*options.seconds * FramesPerSecond) : INT64_MAX;
    engine::Runtime runtime(options.settings);
    engine::Preferences::Open();
    std::int64_t frames = 0;
    for (; frames < lastFrame && !QuitRequested(); ++frames) runtime.RunFrame(1 / FramesPerSecond);
    if (!options.screenshot.empty()) engine::Drawing::CaptureScreen().SavePng(options.screenshot);
    return {frames, engine::ObjectStore::LiveCount()};
}

} // namespace

ExitStatus RunHeadless(const Options& options) {
    const auto start = std::chrono::steady_clock::now();
    const Summary summary = Play(options);
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;

    // Asked only now, since quitting can fault too.
    const int faults = engine::Faults::Count();
    fmt::print("{} frames ({:.1f} s) in {:.2f} s, seed {}, {} objects, {} faults\n", summary.frames,
               static_cast<double>(summary.frames) / FramesPerSecond, taken.count(), options.settings.seed,
               summary.objects, faults);
    return faults == 0 ? ExitStatus::Success : ExitStatus::Fault;
}

} // namespace app
