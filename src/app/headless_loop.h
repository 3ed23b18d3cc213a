#pragma once

#include "app/exit_status.h"
#include "app/options.h"

namespace app {

/// One run without a window, as fast as the machine allows. It prints one line of summary at the end. A run
/// with a fault gives Fault; else one whose last save failed says so on standard error and gives CannotRun.
ExitStatus RunHeadless(const Options& options);

} // namespace app
