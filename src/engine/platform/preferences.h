#pragma once

#include <functional>
#include <string>
#include <string_view>

/// Texts and integers by key, kept between runs in "prefs.sqlite" in the save folder. A change can be read
/// back at once and reaches the disk with the next flush. The store opens on first use, on the main thread;
/// a run without a save folder keeps it in memory. Ending the Runtime does not flush.
namespace engine::Preferences {

/// Opens the store now rather than on first use. A file that is no database is moved aside and logged; one
/// that cannot be reached, or that takes no commit, throws and is left as it was.
void Open();

/// How a key's value is held in the file. The store writes only texts and integers; a value of another kind
/// was put there by other means, and reads as text.
enum class Kind { Absent, Text, Integer, Real, Blob, Null };
Kind KindOf(std::string_view key);
/// The value as the file holds it, written out whatever its kind: the digits of a number, the bytes of a
/// blob.
std::string StoredText(std::string_view key);

/// A key that is absent, or holds the other kind of value, gives the fallback.
std::string GetString(std::string_view key, std::string_view fallback = {});
int GetInt(std::string_view key, int fallback = 0);
bool HasKey(std::string_view key);

void SetString(std::string_view key, std::string_view value);
void SetInt(std::string_view key, int value);
void DeleteKey(std::string_view key);
void DeleteAll();

/// Stores every change since the last successful flush, all or none. A failure gives false, and the changes
/// then wait for the next flush. The first failure after a success is logged, and so is the next success.
bool Flush();

/// Every key with its value, a line for each, in the order of the keys.
std::string Dump();
/// For the rest of this run, calls `watcher` just before each flush that has something to store.
void WatchFlushes(std::function<void()> watcher);

/// The calls of Flush in this run, whatever came of them.
int FlushCount();
/// Why the last flush failed; empty when it succeeded, or before the first.
std::string FlushFailure();
/// Makes the next flushes fail as on a full disk.
void FailNextFlushes(int count = 1);

} // namespace engine::Preferences
