#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;

namespace islands {

/// The analytics events not yet delivered, in an SQLite file of their own (never the
/// settings file, so an event never rides in a progress commit). Every push is committed at
/// once, so a run that is killed keeps what it queued. Beyond `capacity` events the oldest
/// are dropped. Not thread-safe: the main thread owns it.
class AnalyticsQueue {
public:
    struct Event {
        std::int64_t id = 0;
        std::string json;  // one event: {"id", "name", "params", "time"}
    };

    /// An empty path keeps the queue in memory. A file that is not a usable queue is moved
    /// aside as `<name>.corrupt` and started afresh; when even that fails the queue lives
    /// in memory (logged).
    explicit AnalyticsQueue(const std::filesystem::path& path, std::size_t capacity = 10000);
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    /// Stores an event (name, its parameters as a JSON object, a time text); returns its id,
    /// or 0 when it could not be stored (logged). Drops the oldest beyond the capacity.
    std::int64_t Push(const std::string& name, const std::string& paramsJson,
                      const std::string& time);
    /// The oldest events, at most `count`.
    std::vector<Event> Oldest(std::size_t count) const;
    /// Removes the events with these ids (those delivered).
    void Remove(const std::vector<std::int64_t>& ids);
    std::size_t Count() const;
    std::size_t Capacity() const { return _capacity; }
    /// Events dropped for the capacity since this queue was opened.
    std::size_t Dropped() const { return _dropped; }
    bool IsPersistent() const { return _persistent; }

private:
    bool OpenAt(const std::filesystem::path& path);
    bool Exec(const char* sql) const;

    sqlite3* _db = nullptr;
    std::size_t _capacity;
    std::size_t _dropped = 0;
    bool _persistent = false;
};

}  // namespace islands
