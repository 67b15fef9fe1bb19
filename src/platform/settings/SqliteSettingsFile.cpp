#include "platform/settings/SqliteSettingsFile.h"

#include "platform/base/Log.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

// Formatted with ApplicationId and SchemaVersion. Run inside BEGIN IMMEDIATE once the file
// is still found empty there, so two processes creating one new file cannot both run it.
constexpr const char* CreateSchemaSql = R"sql(
CREATE TABLE IF NOT EXISTS settings (
    key TEXT PRIMARY KEY NOT NULL,
    type INTEGER NOT NULL CHECK (type IN (0, 1, 2)),
    value
) WITHOUT ROWID;
PRAGMA application_id = {};
PRAGMA user_version = {};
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

// Corrupt: not a sound settings store, may be moved aside. Newer: written by a newer game,
// never touched. Unusable: not the file's fault (locked, read-only, I/O).
enum class Verdict { Ok, Corrupt, Newer, Unusable };

struct Attempt {
    Verdict verdict = Verdict::Unusable;
    std::string reason;
    sqlite3* db = nullptr;
    SqliteSettingsFile::Statements statements;
    std::vector<Entry> entries;
    std::vector<SettingsStore::BadRow> badRows;
    bool completeReason = false;  // `reason` is the whole message, path included
};

bool IsCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// SQLite's messages quote the file's own bytes (a malformed schema's text): kept to one line
// of bounded length, control bytes escaped.
std::string OneLine(std::string_view text) {
    constexpr std::size_t MaxLength = 200;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < MaxLength; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        out += c < 0x20 || c == 0x7f ? fmt::format("\\x{:02x}", c) : std::string(1, text[i]);
    }
    if (text.size() > MaxLength) out += "...";
    return out;
}

std::string Describe(sqlite3* db, int rc) {
    const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return fmt::format("{} (code {})", OneLine(message != nullptr ? message : "?"), rc);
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

const char* SqliteTypeName(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a real";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "NULL";
    }
}

// Reads one row; nullopt (and `why`) when the row is not one this game could have written.
std::optional<Entry> ReadRow(sqlite3_stmt* row, std::string& why) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
        why = fmt::format("a key that is {}", SqliteTypeName(sqlite3_column_type(row, 0)));
        return std::nullopt;
    }
    Entry entry{ColumnText(row, 0), ValueType::Int, 0, 0.0f, {}};
    const int valueType = sqlite3_column_type(row, 2);
    const int typeCode =
        sqlite3_column_type(row, 1) == SQLITE_INTEGER ? sqlite3_column_int(row, 1) : -1;
    switch (typeCode) {
        case TypeCode(ValueType::Int): {
            if (valueType != SQLITE_INTEGER) {
                why = fmt::format("int, but holds {}", SqliteTypeName(valueType));
                return std::nullopt;
            }
            const std::int64_t value = sqlite3_column_int64(row, 2);
            if (value < std::numeric_limits<int>::min() ||
                value > std::numeric_limits<int>::max()) {
                why = "int, but beyond 32 bits";
                return std::nullopt;
            }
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
                why = fmt::format("float, but holds {}", SqliteTypeName(valueType));
                return std::nullopt;
            }
            return entry;
        case TypeCode(ValueType::String):
            if (valueType != SQLITE_TEXT) {
                why = fmt::format("string, but holds {}", SqliteTypeName(valueType));
                return std::nullopt;
            }
            entry.type = ValueType::String;
            entry.stringValue = ColumnText(row, 2);
            return entry;
        default:
            why = fmt::format("an unknown type ({})", OneLine(ColumnText(row, 1)));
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
        const std::string first = ColumnText(raw, 0);
        if (first != "ok")
            return Fail(Verdict::Corrupt, "fails the integrity check: " + OneLine(first));
    }

    // One snapshot: another process may be creating the file between two reads.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    const auto objects = QueryInt(db, "SELECT count(*) FROM sqlite_schema", &rc);
    const auto applicationId = objects ? QueryInt(db, "PRAGMA application_id", &rc) : std::nullopt;
    const auto version = applicationId ? QueryInt(db, "PRAGMA user_version", &rc) : std::nullopt;
    if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (!objects) return FailFromSqlite(db, rc, "cannot read its schema");
    if (!applicationId) return FailFromSqlite(db, rc, "cannot read its application id");
    if (!version) return FailFromSqlite(db, rc, "cannot read its schema version");

    const bool fresh = *objects == 0 && *applicationId == 0 && *version == 0;
    if (!fresh && *applicationId != ApplicationId) {
        return Fail(
            Verdict::Corrupt,
            fmt::format("is some other SQLite database (application id {})", *applicationId));
    }
    if (!fresh && *version > SchemaVersion) {
        return Fail(Verdict::Newer,
                    fmt::format("was written by a newer version of the game (schema version {}, "
                                "this game knows up to {})",
                                *version, SchemaVersion));
    }
    if (!fresh && *version != SchemaVersion) {
        return Fail(Verdict::Corrupt,
                    fmt::format("has schema version {}, expected {}", *version, SchemaVersion));
    }

    {
        sqlite3_stmt* raw = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &raw, nullptr);
        Statement mode(raw);
        // Switching a new file to WAL while another process does the same fails at once
        // with SQLITE_BUSY (no busy handler is asked), so it is retried here.
        for (int waited = 0; rc == SQLITE_OK || (rc & 0xff) == SQLITE_BUSY; waited += 5) {
            rc = sqlite3_step(raw);
            if ((rc & 0xff) != SQLITE_BUSY || waited >= BusyTimeoutMs) break;
            sqlite3_reset(raw);
            sqlite3_sleep(5);
        }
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
        // Another process may be creating it at this moment: take the write lock (waiting
        // for theirs), then create the table only if it is still missing.
        rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return FailFromSqlite(db, rc, "cannot create the settings table");
        const auto tables = QueryInt(db, "SELECT count(*) FROM sqlite_schema", &rc);
        if (tables) {
            rc = SQLITE_OK;
            if (*tables == 0) {
                const std::string sql = fmt::format(CreateSchemaSql, ApplicationId, SchemaVersion);
                rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
            }
            if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        }
        if (rc != SQLITE_OK) {
            Attempt failed = FailFromSqlite(db, rc, "cannot create the settings table");
            if (!sqlite3_get_autocommit(db))
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return failed;
        }
        // Whoever created it, it must now be ours.
        const auto id = QueryInt(db, "PRAGMA application_id", &rc);
        if (!id || *id != ApplicationId)
            return Fail(Verdict::Unusable, "was created by another program at the same moment");
    }

    Attempt a;
    auto& s = a.statements;
    auto prepare = [&](Statement& into, const char* sql) {
        auto statement = Prepare(db, sql);
        if (statement) into = std::move(*statement);
        return statement.has_value();
    };
    if (!prepare(s.begin, "BEGIN IMMEDIATE") || !prepare(s.commit, "COMMIT") ||
        !prepare(s.rollback, "ROLLBACK") ||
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
        std::string why;
        auto entry = ReadRow(load->get(), why);
        if (entry) {
            a.entries.push_back(std::move(*entry));
        } else {
            a.badRows.push_back({ColumnText(load->get(), 0), why, ColumnText(load->get(), 2)});
        }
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
    std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return std::nullopt;  // let SQLite report it
    const fs::path wal = WithSuffix(path, "-wal");
    if (size == 0) {
        if (fs::file_size(wal, ec) == 0 || ec) return std::nullopt;
        // Another game creating this file at this moment writes its first page before any
        // -wal: the size read before the -wal was seen may be from just before that page.
        size = fs::file_size(path, ec);
        if (ec) return std::nullopt;
        if (size == 0) return "is empty but has a -wal file";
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
        Attempt a =
            Fail(Verdict::Unusable,
                 fmt::format("'{}' {}, and moving it aside failed ({}); leaving it untouched",
                             path.string(), problem, error));
        a.completeReason = true;
        return a;
    }
    Log::Error("settings: '{}' {}; moved it to '{}' and starting from defaults", path.string(),
               problem, movedTo->string());
    return TryOpen(path, false);
}

// Holds `<save>.lock` with flock: the kernel drops it when the process ends in any way, so
// a killed game leaves no stale lock. Returns the descriptor, or -1 with `error` set.
int LockForThisProcess(const fs::path& path, std::string& error) {
    const fs::path lockPath = WithSuffix(path, ".lock");
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error =
            fmt::format("cannot lock '{}' for this game: {}", path.string(), std::strerror(errno));
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        ::close(fd);
        error = code == EWOULDBLOCK
                    ? fmt::format("'{}' is in use by another running game", path.string())
                    : fmt::format("cannot lock '{}' for this game: {}", path.string(),
                                  std::strerror(code));
        return -1;
    }
    return fd;
}

}  // namespace

void SqliteSettingsFile::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteSettingsFile::OpenResult SqliteSettingsFile::Open(const fs::path& path,
                                                        const SettingsStore::OpenOptions& options) {
    OpenResult result;
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) {
            result.error = fmt::format("cannot create the folder '{}' for '{}': {}",
                                       path.parent_path().string(), path.string(), ec.message());
            return result;
        }
    }
    const fs::file_status status = fs::status(path, ec);
    bool existed = fs::exists(status);
    if (existed && !fs::is_regular_file(status)) {
        result.error = fmt::format("'{}' exists but is not a regular file", path.string());
        return result;
    }
    // Before anything looks at the file, so no other game is writing it while we decide.
    int lockFd = -1;
    if (options.exclusive && (lockFd = LockForThisProcess(path, result.error)) < 0) return result;
    struct Unlock {
        int& fd;
        ~Unlock() {
            if (fd >= 0) ::close(fd);
        }
    } unlock{lockFd};

    Attempt a;
    std::optional<std::string> problem = existed ? HeaderProblem(path) : std::nullopt;
    if (problem && !options.moveAside) {
        a = Fail(Verdict::Corrupt, *problem);
    } else if (problem) {
        a = MoveAsideAndReopen(path, *problem);
    } else {
        a = TryOpen(path, existed);
        if (a.verdict == Verdict::Corrupt && existed && options.moveAside)
            a = MoveAsideAndReopen(path, a.reason);
    }
    if (a.verdict != Verdict::Ok) {
        result.error = a.completeReason
                           ? a.reason
                           : fmt::format("cannot use '{}': it {}", path.string(), a.reason);
        return result;
    }
    for (const SettingsStore::BadRow& row : a.badRows) {
        Log::Warning("settings: '{}': key '{}' is stored as {}; reading it as absent",
                     path.string(), OneLine(row.key), row.storedAs);
    }
    result.file.reset(new SqliteSettingsFile(path, a.db, std::move(a.statements), lockFd));
    lockFd = -1;
    result.entries = std::move(a.entries);
    result.badRows = std::move(a.badRows);
    return result;
}

SqliteSettingsFile::SqliteSettingsFile(fs::path path, sqlite3* db, Statements statements,
                                       int lockFd)
    : _path(std::move(path)), _db(db), _statements(std::move(statements)), _lockFd(lockFd) {}

SqliteSettingsFile::~SqliteSettingsFile() {
    _statements = {};
    sqlite3_close(_db);
    if (_lockFd >= 0) ::close(_lockFd);
}

bool SqliteSettingsFile::CopyTo(const std::filesystem::path& target) {
    std::error_code ec;
    std::filesystem::remove(target, ec);
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(_db, "VACUUM INTO ?1", -1, &raw, nullptr) != SQLITE_OK) {
        Log::Error("settings: cannot copy '{}': {}", _path.string(), sqlite3_errmsg(_db));
        return false;
    }
    Statement statement(raw);
    const std::string path = target.string();
    sqlite3_bind_text(raw, 1, path.c_str(), static_cast<int>(path.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(raw);
    if (rc != SQLITE_DONE) {
        Log::Error("settings: cannot copy '{}' to '{}': {}", _path.string(), path,
                   Describe(_db, rc));
        return false;
    }
    return true;
}

bool SqliteSettingsFile::Step(sqlite3_stmt* statement, std::string_view what) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    Log::Error("settings: saving to '{}' failed while {}: {}", _path.string(), what,
               Describe(_db, rc));
    return false;
}

bool SqliteSettingsFile::Commit(const std::vector<const Entry*>& upserts,
                                const std::vector<std::string_view>& deletions) {
    auto bindKey = [](sqlite3_stmt* statement, std::string_view key) {
        sqlite3_bind_text(statement, 1, key.data() != nullptr ? key.data() : "",
                          static_cast<int>(key.size()), SQLITE_STATIC);
    };
    auto apply = [&] {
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
