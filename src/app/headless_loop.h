#pragma once

#include "app/exit_status.h"
#include "app/options.h"

namespace app {

/// One run without a window, as fast as the machine allows. It prints one line of summary at the end.
ExitStatus RunHeadless(const Options& options);

} // namespace app
