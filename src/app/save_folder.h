#pragma once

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

} // namespace app
