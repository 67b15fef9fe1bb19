#pragma once

#include "platform/settings/SettingsStore.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace islands {

/// The SQLite file behind a SettingsStore: one table of (key, type, value) in WAL mode.
class SqliteSettingsFile {
public:
    struct OpenResult {
        /// Null when the path cannot be used at all (already logged).
        std::unique_ptr<SqliteSettingsFile> file;
        /// Everything the file held, sorted by key.
        std::vector<SettingsStore::Entry> entries;
    };

    /// Opens or creates the file and loads it. A file that is not a database, has another
    /// schema, fails the quick integrity check or cannot be read is renamed to
    /// `<name>.corrupt-<n>` (with its -wal and -shm files) and replaced by a fresh one.
    static OpenResult Open(const std::filesystem::path& path);

    /// Applies the changes in one transaction: everything is removed first when `clearFirst`,
    /// then `upserts` are written and `deletions` removed. Returns false (and logs) on failure,
    /// in which case nothing was applied.
    bool Commit(bool clearFirst, const std::vector<const SettingsStore::Entry*>& upserts,
                const std::vector<std::string_view>& deletions);

    const std::filesystem::path& Path() const { return _path; }
    /// The next Commit fails just before COMMIT and rolls back (tests of failure paths).
    void FailNextCommit() { _failNextCommit = true; }

    ~SqliteSettingsFile();
    SqliteSettingsFile(const SqliteSettingsFile&) = delete;
    SqliteSettingsFile& operator=(const SqliteSettingsFile&) = delete;

    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    struct Statements {
        Statement begin, commit, rollback, clear, upsert, remove;
    };

private:
    SqliteSettingsFile(std::filesystem::path path, sqlite3* db, Statements statements);
    bool Step(sqlite3_stmt* statement, std::string_view what);

    std::filesystem::path _path;
    sqlite3* _db;
    Statements _statements;
    bool _failNextCommit = false;
};

}  // namespace islands
