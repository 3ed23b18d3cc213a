/*
 * Writes timed log lines to a file in the save folder, flushing after each one. The constructor
 * and Write both use StartNewFile, which moves the present log to the backup name, and a mutex
 * keeps lines from different threads apart.
 */
#include "app/log_file.h"

#include <fmt/format.h>

#include <cstdio>
#include <stdexcept>

#include "engine/base/time.h"

namespace app {

namespace {

constexpr std::streamoff LargestFile = std::streamoff{8} * 1024 * 1024;

std::string_view NameOf(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Info: return "info";
        case engine::LogLevel::Warning: return "warning";
        case engine::LogLevel::Error: return "error";
        case engine::LogLevel::Fault: return "FAULT";
    }
    return {};
}

} // namespace

LogFile::LogFile(std::string saveFolder, bool verbose) : folder(std::move(saveFolder)), echoAll(verbose) {
    StartNewFile();
    if (!file) throw std::runtime_error("the log in the save folder " + folder + " cannot be written");
}

void LogFile::Write(engine::LogLevel level, std::string_view text) {
    const std::string line = fmt::format("{:9.3f} {:7} {}\n", engine::Time::RealExact(), NameOf(level), text);
    const std::lock_guard lock(mutex);
    if (echoAll || level == engine::LogLevel::Fault) std::fputs(line.c_str(), stderr);

    // A disk that was full may have room again.
    file.clear();
    // The size is checked before writing, so a file can pass 8 MiB by its last line.
    if (file.tellp() > LargestFile) StartNewFile();
    file << line << std::flush;
}

void LogFile::StartNewFile() {
    const std::string path = folder + "/varn.log";
    file.close();
    // This replaces an older backup, and simply fails when there is no log to move yet.
    std::rename(path.c_str(), (folder + "/varn.previous.log").c_str());
    file.open(path);
}

} // namespace app
