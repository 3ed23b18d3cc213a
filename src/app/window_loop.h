#pragma once

#include "app/exit_status.h"
#include "app/options.h"

namespace app {

/// One run in a window, in real time, until the window is closed. Throws when no window can be opened. A run
/// whose last save failed says so on standard error and gives CannotRun.
ExitStatus RunInWindow(Options options);

} // namespace app
