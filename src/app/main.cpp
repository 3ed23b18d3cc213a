/*
 * Starts the program and turns its outcome into the exit status of the process. Main parses the
 * command line, then either returns the status that this gave or hands the options to Run, which
 * prepares the signals, the save folder and the log before it enters one of the two loops.
 * Exceptions end in Main, which prints them.
 */
#include <fmt/format.h>

#include <exception>
#include <memory>

#include "app/headless_loop.h"
#include "app/log_file.h"
#include "app/options.h"
#include "app/quit_signals.h"
#include "app/save_folder.h"
#include "app/window_loop.h"
#include "engine/content/content.h"

namespace app {

namespace {

ExitStatus Run(Options options) {
    CatchQuitSignals();
    // The lock comes before the log, because opening the log already renames files in that folder.
    const SaveFolderLock lock(options.settings.saveDir);
    const auto log = std::make_shared<LogFile>(options.settings.saveDir, options.verbose);
    // The sink shares ownership of the log, so the log lasts as long as any copy of the sink.
    options.settings.logSink = [log](engine::LogLevel level, std::string_view text) {
        log->Write(level, text);
    };
    log->Write(engine::LogLevel::Info,
               fmt::format("Varn {}, seed {}", engine::Application::Version(), options.settings.seed));
    return options.settings.headless ? RunHeadless(options) : RunInWindow(options);
}

ExitStatus Main(int argc, const char* const* argv) {
    try {
        const auto parsed = ParseCommandLine(argc, argv);
        const Options* options = std::get_if<Options>(&parsed);
        return options ? Run(*options) : std::get<ExitStatus>(parsed);
    } catch (const engine::ContentError& error) {
        for (const std::string& mistake : error.mistakes) fmt::print(stderr, "{}\n", mistake);
        fmt::print(stderr, "varn: mistakes in the content: {}\n", error.mistakes.Count());
        return ExitStatus::BadContent;
    } catch (const std::exception& error) {
        fmt::print(stderr, "varn: {}\n", error.what());
        return ExitStatus::CannotRun;
    }
}

} // namespace

} // namespace app

int main(int argc, char** argv) {
    return static_cast<int>(app::Main(argc, argv));
}
