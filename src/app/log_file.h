#pragma once

#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/base/log.h"

namespace app {

/// "varn.log" in the save folder. Each run starts a new one, as does a log that has grown large; the one
/// before is kept as "varn.previous.log".
class LogFile {
public:
    /// Throws when the file cannot be written. Faults go to the terminal too, and with `verbose` all lines
    /// do.
    LogFile(std::string saveFolder, bool verbose);

    /// Any thread may call it. The line is in the file when it returns.
    void Write(engine::LogLevel level, std::string_view text);

private:
    void StartNewFile();

    std::string folder;
    bool echoAll;
    std::mutex mutex;
    std::ofstream file;
};

} // namespace app
