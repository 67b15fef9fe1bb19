/*
 * Keeps events as rows of one SQLite table, where a growing id stands for age. Opening tries the
 * given path, then the same path with the old file renamed away, then memory. Push inserts a row
 * and trims from the low end of the ids; Oldest reads from that same end. A sender therefore reads
 * a batch, delivers it and only then calls Remove with its ids.
 */
#include "platform/services/AnalyticsQueue.h"

#include "platform/base/Log.h"

#include <sqlite3.h>

#include <memory>

namespace islands {

namespace {

struct FinalizeQueueStatement {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using QueueStatement = std::unique_ptr<sqlite3_stmt, FinalizeQueueStatement>;

// The returned pointer owns the statement and finalizes it at the end of the caller's scope. Null
// means that the SQL did not compile, which is logged here, so callers test for it before they
// bind.
QueueStatement PrepareQueueStatement(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        Log::Error("Analytics queue: {}", sqlite3_errmsg(db));
        sqlite3_finalize(s);
        return nullptr;
    }
    return QueueStatement(s);
}

// AUTOINCREMENT keeps SQLite from giving out the id of a deleted row again. An id held by a send
// under way can therefore not come to mean a newer event.
constexpr const char* Schema =
    "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, "
    "name TEXT NOT NULL, params TEXT NOT NULL, time TEXT NOT NULL)";

}  // namespace

// A capacity of 0 becomes 1, so that the trim in Push leaves the event it has just stored.
AnalyticsQueue::AnalyticsQueue(const std::filesystem::path& path, std::size_t capacity)
    : _capacity(capacity == 0 ? 1 : capacity) {
    if (!path.empty()) {
        if (OpenAt(path)) {
            _persistent = true;
            return;
        }
        // Unusable: keep it for a look, start a fresh one.
        std::error_code ec;
        std::filesystem::path aside = path;
        aside += ".corrupt";
        // OpenAt has closed its handle by now, so nothing here holds the file while it is renamed.
        // An earlier .corrupt file of that name is replaced.
        std::filesystem::rename(path, aside, ec);
        if (!ec && OpenAt(path)) {
            Log::Error("Analytics queue {} was unusable; moved to {}", path.string(),
                       aside.string());
            _persistent = true;
            return;
        }
        Log::Error("Analytics queue {} cannot be used; events stay in memory this run",
                   path.string());
    }
    OpenAt(":memory:");
}

AnalyticsQueue::~AnalyticsQueue() {
    sqlite3_close(_db);
}

bool AnalyticsQueue::OpenAt(const std::filesystem::path& path) {
    sqlite3_close(_db);
    _db = nullptr;
    if (path != ":memory:" && path.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    if (sqlite3_open(path.string().c_str(), &_db) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed too.
        sqlite3_close(_db);
        _db = nullptr;
        return false;
    }
    sqlite3_busy_timeout(_db, 2000);
    // WAL keeps every committed push through a kill; NORMAL is enough for that.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL") || !Exec(Schema) ||
        !Exec("SELECT count(*) FROM events")) {
        // Opening alone does not read the contents. A file that is no database, or has no readable
        // events table, first shows itself in the statements above.
        sqlite3_close(_db);
        _db = nullptr;
        return false;
    }
    return true;
}

bool AnalyticsQueue::Exec(const char* sql) const {
    if (!_db) return false;
    return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::int64_t AnalyticsQueue::Push(const std::string& name, const std::string& paramsJson,
                                  const std::string& time) {
    if (!_db) return 0;
    QueueStatement insert =
        PrepareQueueStatement(_db, "INSERT INTO events (name, params, time) VALUES (?1, ?2, ?3)");
    if (!insert) return 0;
    sqlite3_bind_text(insert.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert.get(), 2, paramsJson.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(insert.get(), 3, time.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(insert.get()) != SQLITE_DONE) {
        Log::Error("Analytics queue: cannot store event {}: {}", name, sqlite3_errmsg(_db));
        return 0;
    }
    const std::int64_t id = sqlite3_last_insert_rowid(_db);
    const std::size_t count = Count();
    if (count > _capacity) {
        QueueStatement trim = PrepareQueueStatement(
            _db, "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id LIMIT ?1)");
        if (trim) {
            // With a capacity of 10000 and 10001 rows the limit is 1. A file filled under a larger
            // capacity is cut down to the present one by the first push.
            sqlite3_bind_int64(trim.get(), 1, static_cast<sqlite3_int64>(count - _capacity));
            if (sqlite3_step(trim.get()) == SQLITE_DONE) {
                const std::size_t gone = static_cast<std::size_t>(sqlite3_changes(_db));
                // Still 0 only until the first trim that removes rows, so the warning comes once
                // while the count goes on growing.
                if (_dropped == 0)
                    Log::Warning("Analytics queue is full ({} events); dropping the oldest",
                                 _capacity);
                _dropped += gone;
            }
        }
    }
    return id;
}

std::vector<AnalyticsQueue::Event> AnalyticsQueue::Oldest(std::size_t count) const {
    std::vector<Event> events;
    if (!_db) return events;
    // json(params) embeds the stored text as an object, where the bare column would become a
    // quoted string. This is why Push has to be given valid JSON.
    QueueStatement select = PrepareQueueStatement(
        _db,
        "SELECT id, json_object('id', id, 'name', name, 'params', json(params), 'time', time) "
        "FROM events ORDER BY id LIMIT ?1");
    if (!select) return events;
    sqlite3_bind_int64(select.get(), 1, static_cast<sqlite3_int64>(count));
    while (sqlite3_step(select.get()) == SQLITE_ROW) {
        Event e;
        e.id = sqlite3_column_int64(select.get(), 0);
        if (const unsigned char* text = sqlite3_column_text(select.get(), 1))
            e.json = reinterpret_cast<const char*>(text);
        events.push_back(std::move(e));
    }
    return events;
}

void AnalyticsQueue::Remove(const std::vector<std::int64_t>& ids) {
    if (!_db || ids.empty()) return;
    // One transaction makes the whole batch a single commit instead of one for each id. An id that
    // Push has trimmed in the meantime matches no row.
    Exec("BEGIN");
    QueueStatement remove = PrepareQueueStatement(_db, "DELETE FROM events WHERE id = ?1");
    if (remove) {
        for (std::int64_t id : ids) {
            sqlite3_bind_int64(remove.get(), 1, id);
            sqlite3_step(remove.get());
            // SQLite refuses new bindings on a statement that has been stepped and not reset.
            sqlite3_reset(remove.get());
        }
    }
    Exec("COMMIT");
}

// A failed read also gives 0, which a caller cannot tell from an empty queue.
std::size_t AnalyticsQueue::Count() const {
    if (!_db) return 0;
    QueueStatement count = PrepareQueueStatement(_db, "SELECT count(*) FROM events");
    if (!count || sqlite3_step(count.get()) != SQLITE_ROW) return 0;
    return static_cast<std::size_t>(sqlite3_column_int64(count.get(), 0));
}

}  // namespace islands
