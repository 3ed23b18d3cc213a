#pragma once

#include <string>

/// Puts a value into the preferences file of a save folder behind the store's back, as another program
/// could. `sqlValue` is an SQL literal such as 5, 1.5, NULL or x'7b7d'. No run may have the file open.
void StoreRawPreference(const std::string& saveDir, const std::string& key, const std::string& sqlValue);
