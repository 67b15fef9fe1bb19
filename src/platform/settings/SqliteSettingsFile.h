#pragma once

#include "platform/settings/SettingsStore.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace islands {

/// The SQLite file behind a SettingsStore: one table of (key, type, value) in WAL mode.
class SqliteSettingsFile {
public:
    struct OpenResult {
        /// Null when the path cannot be used at all; `error` says why, in one line.
        std::unique_ptr<SqliteSettingsFile> file;
        std::string error;
        /// Everything the file held that this game can read, sorted by key.
        std::vector<SettingsStore::Entry> entries;
        /// Rows it cannot read (a text where an int belongs), left as they are in the file.
        std::vector<SettingsStore::BadRow> badRows;
    };

    /// Opens or creates the file and loads it. With `options.moveAside`, a file that is not a
    /// sound settings store (not a database, another schema, failing the quick integrity
    /// check, unreadable) is renamed to `<name>.corrupt-<n>` (with its -wal and -shm files)
    /// and replaced by a fresh one; a file from a newer version of the game never is.
    static OpenResult Open(const std::filesystem::path& path,
                           const SettingsStore::OpenOptions& options);

    /// Applies the changes in one transaction: `upserts` are written and `deletions` removed.
    /// Returns false (and logs) on failure, in which case nothing was applied.
    bool Commit(const std::vector<const SettingsStore::Entry*>& upserts,
                const std::vector<std::string_view>& deletions);

    const std::filesystem::path& Path() const { return _path; }
    /// Writes a consistent copy of the whole file to `target` (replacing it); false (and
    /// logged) when it cannot.
    bool CopyTo(const std::filesystem::path& target);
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
        Statement begin, commit, rollback, upsert, remove;
    };

private:
    SqliteSettingsFile(std::filesystem::path path, sqlite3* db, Statements statements, int lockFd);
    bool Step(sqlite3_stmt* statement, std::string_view what);

    std::filesystem::path _path;
    sqlite3* _db;
    Statements _statements;
    bool _failNextCommit = false;
    int _lockFd;  // -1 unless this process holds the save for itself
};

}  // namespace islands
