#pragma once

#include <memory>
#include <string>

namespace app {

/// The sole right to write in a save folder. The system gives it up when the process ends in any way, so a
/// crash leaves nothing to clean up.
class SaveFolderLock {
public:
    /// Creates the folder when it is missing. Throws when it cannot be written or another process holds it.
    explicit SaveFolderLock(const std::string& folder);
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

private:
    int descriptor = -1;
};

/// To be called just after a Runtime is made. Once that Runtime has ended, the text says why its last flush
/// of the preferences failed, and is empty when it worked. The game's own flush at quitting comes first, for
/// its handler was added while the Runtime was made.
std::shared_ptr<const std::string> WatchLastFlush();

/// Says on standard error that the latest progress of the run in that folder is lost, and why.
void ReportUnsaved(const std::string& folder, const std::string& failure);

} // namespace app
