#pragma once

#include <cstddef>
#include <string>
#include <variant>

#include "engine/async/task.h"
#include "engine/base/dictionary.h"
#include "engine/base/event.h"

/// The analytics service, for the main thread. The local form appends one JSON line for each event to
/// "analytics.jsonl" in the save folder, and nothing leaves the machine.
namespace engine::Analytics {

using Value = std::variant<std::nullptr_t, bool, int, std::string>;
using Parameters = Dictionary<std::string, Value>;

/// A file that would outgrow this replaces "analytics.previous.jsonl", and a new one begins.
inline constexpr int LargestFileBytes = 1024 * 1024;

/// Ends in a later frame. Ask IsStarted then whether it went well.
Task Start();
bool IsStarted();

/// Works whether the service has started or not. An event that cannot be written is dropped, with a warning.
void Send(const std::string& name, const Parameters& parameters);

// For tests.

Event<const std::string&, const Parameters&>& OnSent();
/// Makes a start that has not ended yet fail.
void FailStart();

} // namespace engine::Analytics
