/*
 * Sends log lines to the run's sink or to stderr, and counts faults. Each line goes through Write,
 * and one mutex guards the sink, the filter and the count. The sink runs while that mutex is held,
 * so it must not log or call back into these functions.
 */
#include "engine/base/log.h"

#include <fmt/core.h>

#include <cstdio>
#include <exception>
#include <mutex>

namespace engine {

namespace {

// Not per-run state: other threads write here, and so do the last moments of a run. Open resets it.
struct LogState {
    std::mutex mutex;
    LogSink sink;
    LogLevel filter = LogLevel::Info;
    int faults = 0;
} state;

void Write(LogLevel level, std::string_view line) {
    const std::lock_guard lock(state.mutex);
    // Counted ahead of the filter, so the total does not depend on what is shown.
    if (level == LogLevel::Fault) ++state.faults;
    if (level < state.filter) return;
    if (state.sink) {
        state.sink(level, line);
    } else {
        fmt::print(stderr, "{}\n", line);
    }
}

} // namespace

void Log::Info(std::string_view line) {
    Write(LogLevel::Info, line);
}

void Log::Warning(std::string_view line) {
    Write(LogLevel::Warning, line);
}

void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

void Log::SetFilter(LogLevel lowest) {
    const std::lock_guard lock(state.mutex);
    state.filter = lowest;
}

void Log::Open(LogSink sink) {
    const std::lock_guard lock(state.mutex);
    state.sink = std::move(sink);
    state.filter = LogLevel::Info;
    state.faults = 0;
}

void Faults::ReportCurrent(std::string_view where) {
    try {
        // Rethrows the exception in flight to sort it by type. With none being handled, this would
        // end the process.
        throw;
    } catch (const Abandoned&) {
        // A step that was given up on purpose leaves no line and does not count.
        return;
    } catch (const std::exception& failure) {
        Write(LogLevel::Fault, fmt::format("{}: {}", where, failure.what()));
    } catch (...) {
        Write(LogLevel::Fault, fmt::format("{}: an unknown exception", where));
    }
}

void Faults::ReportCurrent(const UntypedRef& where) {
    const Object* object = where.Resolve();
    // A reference that was set but no longer resolves had an object once; one that was never set
    // belongs to no object.
    ReportCurrent(object ? object->Path() : where.IsSet() ? "a destroyed object" : "a free-standing step");
}

int Faults::Count() {
    const std::lock_guard lock(state.mutex);
    return state.faults;
}

} // namespace engine
