#pragma once

#include <optional>
#include <string>
#include <variant>

#include "app/exit_status.h"
#include "engine/base/application.h"

namespace app {

/// What the command line and the environment ask of a run.
struct Options {
    /// Complete but for the log sink.
    engine::RunSettings settings;
    /// Without it the run lasts until it is asked to quit.
    std::optional<double> seconds;
    /// Empty for none.
    std::string screenshot;
    bool verbose = false;
};

/// Gives a status instead when there is nothing to run, having printed the help, the version or the mistake.
std::variant<Options, ExitStatus> ParseCommandLine(int argc, const char* const* argv);

} // namespace app
