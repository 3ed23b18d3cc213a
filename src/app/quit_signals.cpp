#include "app/quit_signals.h"

#include <atomic>
#include <csignal>

namespace app {

namespace {

// It belongs to the process, not to a run, and the signal may arrive on any thread.
std::atomic<bool> quitRequested = false;

} // namespace

void CatchQuitSignals() {
    struct sigaction action = {};
    action.sa_handler = [](int) { quitRequested = true; };
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool QuitRequested() {
    return quitRequested;
}

} // namespace app
