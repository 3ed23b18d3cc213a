#pragma once

namespace app {

/// Makes SIGINT and SIGTERM ask for an orderly end, which the loops grant between two frames.
void CatchQuitSignals();

bool QuitRequested();

} // namespace app
