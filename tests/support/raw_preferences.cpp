/*
 * Writes one row straight into the preferences database with SQLite, so that tests can store
 * values of any type.
 */
#include "support/raw_preferences.h"

#include <sqlite3.h>

#include <stdexcept>

void StoreRawPreference(const std::string& saveDir, const std::string& key, const std::string& sqlValue) {
    sqlite3* database = nullptr;
    const std::string path = saveDir + "/prefs.sqlite";
    // The value is part of the statement, not a bound text, so the literal decides its SQLite
    // type.
    const std::string sql = "INSERT OR REPLACE INTO prefs(key, value) VALUES(?, " + sqlValue + ")";
    sqlite3_stmt* statement = nullptr;
    bool stored = sqlite3_open(path.c_str(), &database) == SQLITE_OK &&
                  sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
                  sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
                  sqlite3_step(statement) == SQLITE_DONE;
    // Runs after a failure too, and before the close, which SQLite refuses while a statement is
    // open.
    sqlite3_finalize(statement);
    stored = sqlite3_close(database) == SQLITE_OK && stored;
    if (!stored) throw std::runtime_error("cannot store " + key + " in " + path);
}
