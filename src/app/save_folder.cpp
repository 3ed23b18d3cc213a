/*
 * Keeps a save folder to one process at a time, and records whether the last save in it worked.
 * The lock is held through an open descriptor for the lifetime of SaveFolderLock.
 */
#include "app/save_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/base/application.h"
#include "engine/platform/preferences.h"

namespace app {

namespace {

[[noreturn]] void ThrowUnwritable(const std::string& folder, std::error_code reason) {
    throw std::system_error(reason, "the save folder " + folder + " cannot be written");
}

std::error_code LastError() {
    return {errno, std::generic_category()};
}

} // namespace

SaveFolderLock::SaveFolderLock(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) ThrowUnwritable(folder, error);
    if (access(folder.c_str(), W_OK) != 0) ThrowUnwritable(folder, LastError());

    // With O_CLOEXEC a program started from this one does not inherit the descriptor, which would
    // keep the lock held.
    descriptor = open((folder + "/varn.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) ThrowUnwritable(folder, LastError());
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) return;

    // The error is saved first, since close may change errno. The descriptor is closed here
    // because no destructor runs when a constructor throws.
    error = LastError();
    close(descriptor);
    if (error != std::errc::operation_would_block) ThrowUnwritable(folder, error);
    throw std::runtime_error("the save folder " + folder + " is in use by another instance");
}

SaveFolderLock::~SaveFolderLock() {
    // Closing releases the lock. The lock file itself stays in the folder.
    close(descriptor);
}

std::shared_ptr<const std::string> WatchLastFlush() {
    // The handler and the caller share the string, so it can still be read once the handler is
    // gone.
    auto failure = std::make_shared<std::string>();
    engine::Application::OnQuit().Add([failure] { *failure = engine::Preferences::FlushFailure(); });
    return failure;
}

void ReportUnsaved(const std::string& folder, const std::string& failure) {
    fmt::print(stderr,
               "varn: the last save failed ({}), so the latest progress is missing from {}/prefs.sqlite\n",
               failure, folder);
}

} // namespace app
