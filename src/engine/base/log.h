#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/object.h"

namespace engine {

/// A fault is an exception that escaped a step. An error line is only a message.
enum class LogLevel { Info, Warning, Error, Fault };

using LogSink = std::function<void(LogLevel, std::string_view)>;

/// Any thread may write to the log.
namespace Log {

void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);

/// Lines below this level are dropped. Faults always pass.
void SetFilter(LogLevel lowest);

/// Starts the log of a run: no filter and no faults yet. Without a sink, lines go to the terminal.
void Open(LogSink sink);

} // namespace Log

namespace Faults {

/// Ends a step quietly, because what it waited for has failed or was stopped.
struct Abandoned {};

/// Logs and counts the exception that is being handled. Call it from a catch block.
void ReportCurrent(std::string_view where);
void ReportCurrent(const UntypedRef& where);

int Count();

} // namespace Faults

/// Runs one step of the frame. An exception ends that step only and is reported as a fault of `where`, which
/// is a text or a Ref.
template <class Where, class Step>
void Guard(const Where& where, Step&& step) {
    try {
        step();
    } catch (...) {
        Faults::ReportCurrent(where);
    }
}

} // namespace engine
