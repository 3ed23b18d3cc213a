#include "app/window_loop.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/quit_signals.h"
#include "app/save_folder.h"
#include "engine/base/time.h"
#include "engine/platform/preferences.h"
#include "engine/platform/window.h"
#include "engine/render/drawing.h"
#include "engine/runtime.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;
using Duration = std::chrono::duration<double>;

/// Keeps a driver that does not wait for the display from using a whole processor.
constexpr Duration ShortestFrame{1.0 / 62};

/// Gives why the last flush failed, which is known once this returns and the Runtime has ended.
std::shared_ptr<const std::string> Play(engine::Window& window, const Options& options) {
    engine::Runtime runtime(options.settings);
    engine::Preferences::Open();
    std::shared_ptr<const std::string> unsaved = WatchLastFlush();

    const auto timeIsUp = [&] { return options.seconds && engine::Time::RealExact() >= *options.seconds; };
    for (Clock::time_point lastFrame = Clock::now();
         window.PumpEvents() && !QuitRequested() && !timeIsUp();) {
        const Clock::time_point now = Clock::now();
        runtime.RunFrame(Duration(now - lastFrame).count(), engine::Drawing::DrawFrame);
        lastFrame = now;
        window.Present();
        std::this_thread::sleep_until(now + ShortestFrame);
    }

    if (!options.screenshot.empty()) engine::Drawing::CaptureScreen().SavePng(options.screenshot);
    return unsaved;
}

} // namespace

ExitStatus RunInWindow(Options options) {
    const auto window = engine::Window::Open("Varn", options.settings.screenSize);
    options.settings.screenSize = window->Size();
    const std::shared_ptr<const std::string> unsaved = Play(*window, options);
    if (unsaved->empty()) return ExitStatus::Success;
    ReportUnsaved(options.settings.saveDir, *unsaved);
    return ExitStatus::CannotRun;
}

} // namespace app
