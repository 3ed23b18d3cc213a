#include "engine/platform/preferences.h"

#include <sqlite3.h>

#include <array>
#include <charconv>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <variant>
#include <vector>

#include "engine/base/application.h"
#include "engine/base/per_run.h"

namespace engine::Preferences {

namespace {

using Value = std::variant<int, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

/// A value as the file holds it, for the keys whose value reads as something else.
struct Stored {
    Kind kind;
    std::string text;
};
using StoredValues = std::map<std::string, Stored, std::less<>>;

Kind KindOfColumn(int type) {
    switch (type) {
        case SQLITE_INTEGER: return Kind::Integer;
        case SQLITE_FLOAT: return Kind::Real;
        case SQLITE_BLOB: return Kind::Blob;
        case SQLITE_NULL: return Kind::Null;
        default: return Kind::Text;
    }
}

/// The shortest text that reads back as the same number.
std::string ExactText(double number) {
    std::array<char, 32> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), number);
    return {digits.data(), written.ptr};
}

struct DatabaseError : std::runtime_error {
    explicit DatabaseError(int result) : std::runtime_error(sqlite3_errstr(result)), code(result) {}

    /// Whether the file is at fault, rather than the disk or another program. Our statements are sound, so a
    /// plain error means that the table is not ours.
    bool MeansDamage() const {
        return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR;
    }

    int code;
};

int Checked(int result) {
    if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE) throw DatabaseError(result);
    return result;
}

/// The file behind the store. Every operation throws DatabaseError when it fails.
class Database {
public:
    explicit Database(const std::string& path) {
        sqlite3* opened = nullptr;
        const int result = sqlite3_open(path.c_str(), &opened);
        connection.reset(opened);
        Checked(result);
        // With these a commit survives the death of the process, and does not wait for the disk.
        Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
        Execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)");
    }

    /// Every value, and in `others` the kind and the whole text of those that read as something else.
    Values ReadAll(StoredValues& others) {
        Values values;
        const Statement rows = Prepare("SELECT key, value FROM prefs");
        while (Checked(sqlite3_step(rows.get())) == SQLITE_ROW) {
            const Kind kind = KindOfColumn(sqlite3_column_type(rows.get(), 1));
            const std::string key = TextAt(rows, 0);
            const std::string text = TextAt(rows, 1);
            if (kind == Kind::Integer) {
                const int number = sqlite3_column_int(rows.get(), 1);
                values[key] = number;
                // One too large for an int reads as a part of it.
                if (text != std::to_string(number)) others[key] = {kind, text};
            } else {
                values[key] = text;
                // The text of a real number has 15 digits, too few to give the number back.
                if (kind == Kind::Real) {
                    others[key] = {kind, ExactText(sqlite3_column_double(rows.get(), 1))};
                } else if (kind != Kind::Text) {
                    others[key] = {kind, text};
                }
            }
        }
        return values;
    }

    /// Throws unless a commit can be made. This one rewrites a number in the file's header with the value
    /// that it holds, so it leaves nothing that could be read, but it needs the same rights and room as any.
    void ProveWritable() {
        const Statement query = Prepare("PRAGMA user_version");
        Checked(sqlite3_step(query.get()));
        const std::string version = std::to_string(sqlite3_column_int(query.get(), 0));
        Execute(("PRAGMA user_version = " + version).c_str());
    }

    /// Makes the rows of `keys` agree with `values`, in one transaction.
    void Commit(const Values& values, const std::set<std::string>& keys) {
        Execute("BEGIN IMMEDIATE");
        try {
            for (const std::string& key : keys) {
                const auto found = values.find(key);
                found == values.end() ? Delete(key) : Write(key, found->second);
            }
            Execute("COMMIT");
        } catch (const DatabaseError&) {
            // Some failures have rolled back already, and then this one fails harmlessly.
            sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

private:
    using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

    void Execute(const char* sql) { Checked(sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr)); }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* prepared = nullptr;
        Checked(sqlite3_prepare_v2(connection.get(), sql, -1, &prepared, nullptr));
        return {prepared, &sqlite3_finalize};
    }

    static std::string TextAt(const Statement& row, int column) {
        const unsigned char* text = sqlite3_column_text(row.get(), column);
        return text ? std::string(text, text + sqlite3_column_bytes(row.get(), column)) : std::string();
    }

    static void Bind(const Statement& statement, int index, const std::string& text) {
        Checked(sqlite3_bind_text64(statement.get(), index, text.data(), text.size(), SQLITE_STATIC,
                                    SQLITE_UTF8));
    }

    static void Bind(const Statement& statement, int index, int number) {
        Checked(sqlite3_bind_int(statement.get(), index, number));
    }

    void Write(const std::string& key, const Value& value) {
        const Statement statement = Prepare("INSERT OR REPLACE INTO prefs(key, value) VALUES(?, ?)");
        Bind(statement, 1, key);
        std::visit([&](const auto& held) { Bind(statement, 2, held); }, value);
        Checked(sqlite3_step(statement.get()));
    }

    void Delete(const std::string& key) {
        const Statement statement = Prepare("DELETE FROM prefs WHERE key = ?");
        Bind(statement, 1, key);
        Checked(sqlite3_step(statement.get()));
    }

    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> connection{nullptr, &sqlite3_close};
};

/// Renames a database, with its journal, to a name that no earlier one has, and returns that name.
std::string MoveAside(const std::string& path) {
    namespace fs = std::filesystem;
    std::string aside = path + ".damaged";
    for (int number = 2; fs::exists(aside); ++number) aside = path + ".damaged-" + std::to_string(number);
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (fs::exists(path + suffix)) fs::rename(path + suffix, aside + suffix);
    }
    return aside;
}

/// The files of a database and its journal that are not there yet.
std::vector<std::string> MissingFiles(const std::string& path) {
    std::vector<std::string> missing;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        if (!std::filesystem::exists(path + suffix)) missing.push_back(path + suffix);
    }
    return missing;
}

/// All values in memory, and which of them the file does not have yet.
class Store {
public:
    Store() {
        const std::string& folder = Application::Settings().saveDir;
        if (!folder.empty()) std::filesystem::create_directories(folder);
        const std::string path = folder.empty() ? ":memory:" : folder + "/prefs.sqlite";
        std::vector<std::string> missing = MissingFiles(path);
        try {
            Open(path, missing);
        } catch (const std::runtime_error&) {
            // Such a run ends at once, and the folder is to be left as it was found.
            database.reset();
            std::error_code ignored;
            for (const std::string& file : missing) std::filesystem::remove(file, ignored);
            throw;
        }
    }

    const Value* Find(std::string_view key) const {
        const auto found = values.find(key);
        return found == values.end() ? nullptr : &found->second;
    }

    const Stored* FindOther(std::string_view key) const {
        const auto found = others.find(key);
        return found == others.end() ? nullptr : &found->second;
    }

    void Set(std::string_view key, Value value) {
        if (const Value* held = Find(key); held && *held == value && !FindOther(key)) return;
        values[std::string(key)] = std::move(value);
        Forget(key);
        changedKeys.emplace(key);
    }

    void Delete(std::string_view key) {
        Forget(key);
        if (values.erase(std::string(key)) > 0) changedKeys.emplace(key);
    }

    void DeleteAll() {
        for (const auto& [key, value] : values) changedKeys.insert(key);
        values.clear();
        others.clear();
    }

    bool Flush() {
        ++flushCount;
        if (flushWatcher && !changedKeys.empty()) flushWatcher();
        try {
            if (failuresToFake > 0) {
                --failuresToFake;
                throw DatabaseError(SQLITE_FULL);
            }
            if (!changedKeys.empty()) database->Commit(values, changedKeys);
        } catch (const DatabaseError& error) {
            // A failure tends to last, and every frame tries again: the log tells when it begins and ends.
            if (failure.empty()) {
                Log::Error(std::string("The preferences could not be stored: ") + error.what());
            }
            failure = error.what();
            ++failedInARow;
            return false;
        }
        if (!failure.empty()) {
            Log::Error("The preferences are stored again, after " + std::to_string(failedInARow) +
                       " flushes that failed.");
        }
        failure.clear();
        failedInARow = 0;
        changedKeys.clear();
        return true;
    }

    const Values& All() const { return values; }

    std::function<void()> flushWatcher;
    int flushCount = 0;
    int failuresToFake = 0;
    /// Why the last flush failed; empty after one that succeeded.
    std::string failure;

private:
    /// `missing` holds the files that were not there before, which go again when this throws.
    void Open(const std::string& path, std::vector<std::string>& missing) {
        try {
            Load(path);
        } catch (const DatabaseError& error) {
            // A sound save that is out of reach must not be taken for a first start and overwritten.
            if (!error.MeansDamage()) throw std::runtime_error(path + " cannot be opened: " + error.what());
            database.reset();
            Log::Error(path + " cannot be read (" + error.what() + "). It was moved to " + MoveAside(path) +
                       ", and a new one begins.");
            // The damaged file stays aside, and a new one that cannot begin goes again.
            missing = MissingFiles(path);
            try {
                Load(path);
            } catch (const DatabaseError& again) {
                throw std::runtime_error(path + " cannot be written: " + again.what());
            }
        }
        // A file that can be read but not written, or a disk without room, would lose all play to come.
        try {
            database->ProveWritable();
        } catch (const DatabaseError& error) {
            throw std::runtime_error(path + " cannot be written: " + error.what());
        }
    }

    void Load(const std::string& path) {
        database = std::make_unique<Database>(path);
        others.clear();
        values = database->ReadAll(others);
    }

    void Forget(std::string_view key) {
        if (const auto found = others.find(key); found != others.end()) others.erase(found);
    }

    std::unique_ptr<Database> database;
    Values values;
    /// The keys whose value in the file reads as something else, as they were read.
    StoredValues others;
    std::set<std::string> changedKeys;
    int failedInARow = 0;
};

PerRun<Store> store;

} // namespace

void Open() {
    static_cast<void>(*store);
}

std::string GetString(std::string_view key, std::string_view fallback) {
    const std::string* text = std::get_if<std::string>(store->Find(key));
    return text ? *text : std::string(fallback);
}

int GetInt(std::string_view key, int fallback) {
    const int* number = std::get_if<int>(store->Find(key));
    return number ? *number : fallback;
}

bool HasKey(std::string_view key) {
    return store->Find(key) != nullptr;
}

Kind KindOf(std::string_view key) {
    if (const Stored* other = store->FindOther(key)) return other->kind;
    const Value* value = store->Find(key);
    if (!value) return Kind::Absent;
    return std::holds_alternative<int>(*value) ? Kind::Integer : Kind::Text;
}

std::string StoredText(std::string_view key) {
    if (const Stored* other = store->FindOther(key)) return other->text;
    const Value* value = store->Find(key);
    if (!value) return {};
    const int* number = std::get_if<int>(value);
    return number ? std::to_string(*number) : std::get<std::string>(*value);
}

void SetString(std::string_view key, std::string_view value) {
    store->Set(key, std::string(value));
}

void SetInt(std::string_view key, int value) {
    store->Set(key, value);
}

void DeleteKey(std::string_view key) {
    store->Delete(key);
}

void DeleteAll() {
    store->DeleteAll();
}

bool Flush() {
    return store->Flush();
}

std::string Dump() {
    std::string lines;
    for (const auto& [key, value] : store->All()) {
        const int* number = std::get_if<int>(&value);
        lines += key + " = " + (number ? std::to_string(*number) : '"' + std::get<std::string>(value) + '"') +
                 '\n';
    }
    return lines;
}

void WatchFlushes(std::function<void()> watcher) {
    store->flushWatcher = std::move(watcher);
}

int FlushCount() {
    return store->flushCount;
}

std::string FlushFailure() {
    return store->failure;
}

void FailNextFlushes(int count) {
    store->failuresToFake = count;
}

} // namespace engine::Preferences
