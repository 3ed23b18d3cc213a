/*
 * Writes analytics events to a local file and passes them on to listeners in the program. Send has
 * LineOf turn an event into JSON and Append add it to the file, while Start merely settles, a
 * frame later, whether the service counts as started.
 */
#include "engine/platform/analytics.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/async/wait.h"
#include "engine/base/application.h"
#include "engine/base/per_run.h"
#include "engine/base/time.h"

namespace engine::Analytics {

namespace {

namespace fs = std::filesystem;

struct Service {
    bool started = false;
    bool failsToStart = false;
    Event<const std::string&, const Parameters&> onSent;
};

PerRun<Service> service;

std::string LineOf(const std::string& name, const Parameters& parameters) {
    using Tree = nlohmann::ordered_json;
    Tree values = Tree::object();
    for (const auto& [key, value] : parameters) {
        values[key] = std::visit([](const auto& held) { return Tree(held); }, value);
    }
    const Tree event{
        {"time", static_cast<std::int64_t>(Time::UnixSeconds())}, {"name", name}, {"parameters", values}};
    // Without an indent the event stays on one line. Bytes that are not valid UTF-8 are replaced,
    // where dump would otherwise throw.
    return event.dump(-1, ' ', false, Tree::error_handler_t::replace) + '\n';
}

bool Append(const fs::path& folder, const std::string& line) {
    const fs::path path = folder / "analytics.jsonl";
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    // A file of 1048500 bytes still takes a line of 76, but is moved aside for one of 77. After an
    // error, as when no file exists yet, the size means nothing and is not used.
    if (!error && size + line.size() > LargestFileBytes) {
        fs::rename(path, folder / "analytics.previous.jsonl", error);
        if (error) return false;
    }
    std::ofstream file(path, std::ios::app);
    return static_cast<bool>(file << line << std::flush);
}

} // namespace

Task Start() {
    co_await NextFrame();
    service->started = !service->failsToStart;
    if (!service->started) Log::Error("The analytics service did not start.");
}

bool IsStarted() {
    return service->started;
}

void Send(const std::string& name, const Parameters& parameters) {
    const std::string& folder = Application::Settings().saveDir;
    if (!folder.empty() && !Append(folder, LineOf(name, parameters))) {
        Log::Warning("The analytics event " + name + " could not be written.");
    }
    // Raised even when there is no save folder or the write has failed.
    service->onSent.Raise(name, parameters);
}

Event<const std::string&, const Parameters&>& OnSent() {
    return service->onSent;
}

void FailStart() {
    service->failsToStart = true;
}

} // namespace engine::Analytics
