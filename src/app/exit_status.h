#pragma once

namespace app {

enum class ExitStatus {
    Success = 0,
    /// A headless run met at least one fault.
    Fault = 1,
    BadContent = 2,
    /// Something the run needs from the system cannot be had, such as its save folder or its window, or the
    /// run's last save failed.
    CannotRun = 3,
    BadCommandLine = 64,
};

} // namespace app
