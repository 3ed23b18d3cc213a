#pragma once

#include "app/exit_status.h"
#include "app/options.h"

namespace app {

/// One run in a window, in real time, until the window is closed. Throws when no window can be opened.
ExitStatus RunInWindow(Options options);

} // namespace app
