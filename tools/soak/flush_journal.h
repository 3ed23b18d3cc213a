#pragma once

#include <string>

/// Checks that the preferences just loaded are those of one whole flush, and throws when they are not. For
/// the next start to do the same, it notes a digest of all preferences in the save folder before each flush.
void KeepFlushJournal(const std::string& saveDir);
