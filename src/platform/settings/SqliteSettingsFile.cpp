#include "platform/settings/SqliteSettingsFile.h"

#include "platform/core/Log.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace islands {
namespace {

namespace fs = std::filesystem;
using Entry = SettingsStore::Entry;
using ValueType = SettingsStore::ValueType;
using Statement = SqliteSettingsFile::Statement;

// "ISLS": lets us tell our own file from some other SQLite database at the same path.
constexpr int ApplicationId = 0x49534C53;
constexpr int SchemaVersion = 1;
// Long enough to ride out the settings command writing while the game runs.
constexpr int BusyTimeoutMs = 2000;
constexpr int MaxMovedAsideCopies = 10000;

// Formatted with ApplicationId and SchemaVersion.
constexpr const char* CreateSchemaSql = R"sql(
BEGIN;
CREATE TABLE settings (
    key TEXT PRIMARY KEY NOT NULL,
    type INTEGER NOT NULL CHECK (type IN (0, 1, 2)),
    value
) WITHOUT ROWID;
PRAGMA application_id = {};
PRAGMA user_version = {};
COMMIT;
)sql";

// Stored type codes; they are on disk, so never renumber them.
constexpr int TypeCode(ValueType type) {
    switch (type) {
        case ValueType::Int:
            return 0;
        case ValueType::Float:
            return 1;
        case ValueType::String:
            return 2;
    }
    return -1;
}

enum class Verdict { Ok, Corrupt, Unusable };

struct Attempt {
    Verdict verdict = Verdict::Unusable;
    std::string reason;
    sqlite3* db = nullptr;
    SqliteSettingsFile::Statements statements;
    std::vector<Entry> entries;
    bool logged = false;
};

bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Describe(sqlite3* db, int rc) {
    const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return fmt::format("{} (code {})", message, rc);
}

Attempt Fail(Verdict verdict, std::string reason) {
    Attempt a;
    a.verdict = verdict;
    a.reason = std::move(reason);
    return a;
}

// Fails with Corrupt when SQLite says the bytes are bad, Unusable otherwise (locked, I/O, ...).
Attempt FailFromSqlite(sqlite3* db, int rc, std::string_view doing) {
    return Fail(IsCorruption(rc) ? Verdict::Corrupt : Verdict::Unusable,
                fmt::format("{}: {}", doing, Describe(db, rc)));
}

std::optional<Statement> Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return std::nullopt;
    }
    return Statement(raw);
}

// Runs a statement that yields one value in one row.
std::optional<std::int64_t> QueryInt(sqlite3* db, const char* sql, int* rcOut) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    Statement statement(raw);
    if (rc == SQLITE_OK) rc = sqlite3_step(raw);
    *rcOut = rc;
    if (rc != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(raw, 0);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

// Reads one row; nullopt when the row is not one this game could have written.
std::optional<Entry> ReadRow(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return std::nullopt;
    Entry entry{ColumnText(row, 0), ValueType::Int, 0, 0.0f, {}};
    const int valueType = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int(row, 1)) {
        case TypeCode(ValueType::Int): {
            if (valueType != SQLITE_INTEGER) return std::nullopt;
            const std::int64_t value = sqlite3_column_int64(row, 2);
            if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
                return std::nullopt;
            entry.intValue = static_cast<int>(value);
            return entry;
        }
        case TypeCode(ValueType::Float):
            entry.type = ValueType::Float;
            // SQLite turns a NaN into NULL on the way in.
            if (valueType == SQLITE_NULL) {
                entry.floatValue = std::numeric_limits<float>::quiet_NaN();
            } else if (valueType == SQLITE_FLOAT) {
                entry.floatValue = static_cast<float>(sqlite3_column_double(row, 2));
            } else {
                return std::nullopt;
            }
            return entry;
        case TypeCode(ValueType::String):
            if (valueType != SQLITE_TEXT) return std::nullopt;
            entry.type = ValueType::String;
            entry.stringValue = ColumnText(row, 2);
            return entry;
        default:
            return std::nullopt;
    }
}

// Validates, configures and loads an opened database. On failure the caller closes `db`.
Attempt Inspect(sqlite3* db) {
    int rc = SQLITE_OK;
    {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
        Statement check(raw);
        if (rc == SQLITE_OK) rc = sqlite3_step(raw);
        if (rc != SQLITE_ROW) return FailFromSqlite(db, rc, "cannot be read");
        std::string first = ColumnText(raw, 0);
        if (first != "ok") {
            // Keep the log line one line.
            for (char& c : first) c = c == '\n' ? ' ' : c;
            return Fail(Verdict::Corrupt, "fails the integrity check: " + first);
        }
    }

    const auto objects = QueryInt(db, "SELECT count(*) FROM sqlite_schema", &rc);
    if (!objects) return FailFromSqlite(db, rc, "cannot read its schema");
    const auto applicationId = QueryInt(db, "PRAGMA application_id", &rc);
    if (!applicationId) return FailFromSqlite(db, rc, "cannot read its application id");
    const auto version = QueryInt(db, "PRAGMA user_version", &rc);
    if (!version) return FailFromSqlite(db, rc, "cannot read its schema version");

    const bool fresh = *objects == 0 && *applicationId == 0 && *version == 0;
    if (!fresh && *applicationId != ApplicationId) {
        return Fail(
            Verdict::Corrupt,
            fmt::format("is some other SQLite database (application id {})", *applicationId));
    }
    if (!fresh && *version != SchemaVersion) {
        return Fail(Verdict::Corrupt,
                    fmt::format("has schema version {}, expected {}", *version, SchemaVersion));
    }

    {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &raw, nullptr);
        Statement mode(raw);
        if (rc == SQLITE_OK) rc = sqlite3_step(raw);
        if (rc != SQLITE_ROW) return FailFromSqlite(db, rc, "cannot switch to WAL mode");
        if (ColumnText(raw, 0) != "wal") return Fail(Verdict::Unusable, "refuses WAL mode");
    }
    // NORMAL in WAL mode: a commit is complete once its frames are written to the -wal file,
    // which lives in the OS page cache and so survives a kill of the game; only checkpoints
    // fsync. FULL would add an fsync per Save() (several ms on a laptop disk, every time the
    // player picks something up) and buys only safety against power loss, which we accept
    // losing the last few saves to. The database stays consistent either way.
    rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return FailFromSqlite(db, rc, "cannot set synchronous mode");

    if (fresh) {
        const std::string sql = fmt::format(CreateSchemaSql, ApplicationId, SchemaVersion);
        rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            if (!sqlite3_get_autocommit(db))
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return FailFromSqlite(db, rc, "cannot create the settings table");
        }
    }

    Attempt a;
    auto& s = a.statements;
    auto prepare = [&](Statement& into, const char* sql) {
        auto statement = Prepare(db, sql);
        if (statement) into = std::move(*statement);
        return statement.has_value();
    };
    if (!prepare(s.begin, "BEGIN IMMEDIATE") || !prepare(s.commit, "COMMIT") ||
        !prepare(s.rollback, "ROLLBACK") || !prepare(s.clear, "DELETE FROM settings") ||
        !prepare(s.upsert,
                 "INSERT INTO settings (key, type, value) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value") ||
        !prepare(s.remove, "DELETE FROM settings WHERE key = ?1")) {
        return Fail(Verdict::Corrupt, "has the wrong schema: " + Describe(db, sqlite3_errcode(db)));
    }

    auto load = Prepare(db, "SELECT key, type, value FROM settings ORDER BY key");
    if (!load)
        return Fail(Verdict::Corrupt, "has the wrong schema: " + Describe(db, sqlite3_errcode(db)));
    while ((rc = sqlite3_step(load->get())) == SQLITE_ROW) {
        auto entry = ReadRow(load->get());
        if (!entry) {
            return Fail(Verdict::Corrupt, fmt::format("holds a malformed row (key '{}')",
                                                      ColumnText(load->get(), 0)));
        }
        a.entries.push_back(std::move(*entry));
    }
    if (rc != SQLITE_DONE) return FailFromSqlite(db, rc, "cannot load the settings");

    a.verdict = Verdict::Ok;
    return a;
}

Attempt TryOpen(const fs::path& path, bool existed) {
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string reason = "cannot be opened: " + Describe(db, rc);
        sqlite3_close(db);
        // A file we cannot even read is no use to anyone at this path; anything else (a
        // missing folder, no space) is not the file's fault and must not get it moved aside.
        const bool unreadable = existed && ::access(path.c_str(), R_OK) != 0;
        return Fail(unreadable ? Verdict::Corrupt : Verdict::Unusable, std::move(reason));
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BusyTimeoutMs);

    Attempt a = sqlite3_db_readonly(db, "main") == 1 ? Fail(Verdict::Unusable, "is read-only")
                                                     : Inspect(db);
    if (a.verdict == Verdict::Ok) {
        a.db = db;
    } else {
        a.statements = {};
        sqlite3_close(db);
    }
    return a;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

// Catches what SQLite must not be shown: handed a file that is not a database, or an empty
// one, it resets or deletes the -wal beside it, which may be the only copy of recent saves.
std::optional<std::string> HeaderProblem(const fs::path& path) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return std::nullopt;  // let SQLite report it
    const fs::path wal = WithSuffix(path, "-wal");
    if (size == 0) {
        if (fs::file_size(wal, ec) > 0 && !ec) return "is empty but has a -wal file";
        return std::nullopt;
    }
    constexpr std::string_view Magic("SQLite format 3\0", 16);
    std::string header(100, '\0');
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    if (in.gcount() < static_cast<std::streamsize>(header.size())) {
        return fmt::format("is not a database (only {} bytes)", size);
    }
    if (std::string_view(header).substr(0, Magic.size()) != Magic) {
        return "is not a database (no SQLite header)";
    }
    return std::nullopt;
}

// Renames the file and its side files to the first free `<name>.corrupt-<n>`; never deletes.
std::optional<fs::path> MoveAside(const fs::path& path, std::string* error) {
    std::error_code ec;
    for (int n = 1; n <= MaxMovedAsideCopies; ++n) {
        const fs::path target = WithSuffix(path, fmt::format(".corrupt-{}", n));
        if (fs::exists(fs::symlink_status(target, ec)) ||
            fs::exists(fs::symlink_status(WithSuffix(target, "-wal"), ec)) ||
            fs::exists(fs::symlink_status(WithSuffix(target, "-shm"), ec))) {
            continue;
        }
        fs::rename(path, target, ec);
        if (ec) {
            *error = ec.message();
            return std::nullopt;
        }
        // The -wal must go too: left behind, SQLite would replay it into the fresh file.
        for (const char* side : {"-wal", "-shm"}) {
            const fs::path from = WithSuffix(path, side);
            if (!fs::exists(fs::symlink_status(from, ec))) continue;
            fs::rename(from, WithSuffix(target, side), ec);
            if (ec) {
                *error = fmt::format("moved the file to '{}' but not its {} file: {}",
                                     target.string(), side, ec.message());
                return std::nullopt;
            }
        }
        return target;
    }
    *error = "too many copies already moved aside";
    return std::nullopt;
}

Attempt MoveAsideAndReopen(const fs::path& path, std::string_view problem) {
    std::string error;
    const auto movedTo = MoveAside(path, &error);
    if (!movedTo) {
        Log::Error("settings: '{}' {}, and moving it aside failed ({}); leaving it untouched",
                   path.string(), problem, error);
        Attempt a = Fail(Verdict::Unusable, error);
        a.logged = true;
        return a;
    }
    Log::Error("settings: '{}' {}; moved it to '{}' and starting from defaults", path.string(),
               problem, movedTo->string());
    return TryOpen(path, false);
}

}  // namespace

void SqliteSettingsFile::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteSettingsFile::OpenResult SqliteSettingsFile::Open(const fs::path& path) {
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) {
            Log::Error("settings: cannot create the folder '{}' for '{}': {}",
                       path.parent_path().string(), path.string(), ec.message());
            return {};
        }
    }
    const fs::file_status status = fs::status(path, ec);
    bool existed = fs::exists(status);
    if (existed && !fs::is_regular_file(status)) {
        Log::Error("settings: '{}' exists but is not a regular file", path.string());
        return {};
    }
    Attempt a;
    if (auto problem = existed ? HeaderProblem(path) : std::nullopt) {
        a = MoveAsideAndReopen(path, *problem);
    } else {
        a = TryOpen(path, existed);
        if (a.verdict == Verdict::Corrupt && existed) a = MoveAsideAndReopen(path, a.reason);
    }
    if (a.verdict != Verdict::Ok) {
        if (!a.logged) Log::Error("settings: cannot use '{}': it {}", path.string(), a.reason);
        return {};
    }
    OpenResult result;
    result.file.reset(new SqliteSettingsFile(path, a.db, std::move(a.statements)));
    result.entries = std::move(a.entries);
    return result;
}

SqliteSettingsFile::SqliteSettingsFile(fs::path path, sqlite3* db, Statements statements)
    : _path(std::move(path)), _db(db), _statements(std::move(statements)) {}

SqliteSettingsFile::~SqliteSettingsFile() {
    _statements = {};
    sqlite3_close(_db);
}

bool SqliteSettingsFile::Step(sqlite3_stmt* statement, std::string_view what) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    Log::Error("settings: saving to '{}' failed while {}: {}", _path.string(), what,
               Describe(_db, rc));
    return false;
}

bool SqliteSettingsFile::Commit(bool clearFirst, const std::vector<const Entry*>& upserts,
                                const std::vector<std::string_view>& deletions) {
    auto bindKey = [](sqlite3_stmt* statement, std::string_view key) {
        sqlite3_bind_text(statement, 1, key.data() != nullptr ? key.data() : "",
                          static_cast<int>(key.size()), SQLITE_STATIC);
    };
    auto apply = [&] {
        if (clearFirst && !Step(_statements.clear.get(), "clearing")) return false;
        sqlite3_stmt* upsert = _statements.upsert.get();
        for (const Entry* entry : upserts) {
            bindKey(upsert, entry->key);
            sqlite3_bind_int(upsert, 2, TypeCode(entry->type));
            switch (entry->type) {
                case ValueType::Int:
                    sqlite3_bind_int(upsert, 3, entry->intValue);
                    break;
                case ValueType::Float:
                    sqlite3_bind_double(upsert, 3, entry->floatValue);
                    break;
                case ValueType::String:
                    sqlite3_bind_text(upsert, 3, entry->stringValue.data(),
                                      static_cast<int>(entry->stringValue.size()), SQLITE_STATIC);
                    break;
            }
            const bool ok = Step(upsert, "writing a value");
            sqlite3_clear_bindings(upsert);
            if (!ok) return false;
        }
        sqlite3_stmt* remove = _statements.remove.get();
        for (std::string_view key : deletions) {
            bindKey(remove, key);
            const bool ok = Step(remove, "deleting a key");
            sqlite3_clear_bindings(remove);
            if (!ok) return false;
        }
        if (std::exchange(_failNextCommit, false)) {
            Log::Error("settings: saving to '{}' failed while committing: injected failure",
                       _path.string());
            return false;
        }
        return Step(_statements.commit.get(), "committing");
    };

    if (!Step(_statements.begin.get(), "starting a transaction")) return false;
    if (apply()) return true;
    if (!sqlite3_get_autocommit(_db)) Step(_statements.rollback.get(), "rolling back");
    return false;
}

}  // namespace islands
