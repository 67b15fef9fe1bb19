#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <source_location>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace islands {

class SqliteSettingsFile;

/// The player's persistent settings and progress: ints, floats and strings under string keys.
/// Reads are served from memory; writes are kept pending until Save(), which writes only what
/// changed since the last save, in one transaction. Nothing here throws; failures are logged.
class SettingsStore {
public:
    enum class ValueType { Int, Float, String };
    struct Entry {
        std::string key;
        ValueType type;
        int intValue;
        float floatValue;
        std::string stringValue;
    };
    /// A row of the file this game cannot read: the key it is under, what the row says it
    /// holds and what it holds, as text. It reads as absent and stays in the file until the
    /// key is written or deleted.
    struct BadRow {
        std::string key;
        std::string storedAs;
        std::string value;
    };
    struct OpenOptions {
        /// Holds the file for this process alone until the store is gone (a game run): an
        /// OS lock, so a killed game leaves none behind. Another holder makes the open fail.
        bool exclusive = false;
        /// A file that is not a sound settings store is moved aside and replaced by a fresh
        /// one; without this the open fails and the file stays as it is (the inspector).
        bool moveAside = true;
    };
    struct Opened {
        std::unique_ptr<SettingsStore> store;  // null on failure
        std::string error;                     // one line, when it failed
    };
    /// Looks up an environment variable; nullopt when it is not set.
    using EnvironmentLookup = std::function<std::optional<std::string>(const char*)>;

    /// A store with no file behind it; Save() succeeds and writes nothing.
    static std::unique_ptr<SettingsStore> InMemory();
    /// Opens (or creates) the file; never throws. A corrupt file is moved aside and logged.
    /// When the file cannot be used at all, the store falls back to memory (Path() is empty).
    static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& path);
    /// Opens (or creates) the file, or fails with one line saying why: in use by another
    /// game, read-only, not a file, from a newer version of the game, or (without
    /// `moveAside`) not a sound settings store. Never falls back to memory.
    static Opened TryOpen(const std::filesystem::path& path, const OpenOptions& options);
    /// $ISLANDS_SAVE, else $XDG_DATA_HOME/islands/settings.db, else
    /// $HOME/.local/share/islands/settings.db.
    static std::filesystem::path DefaultPath();
    /// DefaultPath() with the environment read through `env`.
    static std::filesystem::path DefaultPath(const EnvironmentLookup& env);

    /// The stored value, or `defaultValue` when the key is absent or holds another type.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    /// A setting read back as the game can use it: the stored value when it lies in
    /// low..high, else (absent, NaN, or a value stored by hand that no control gives)
    /// `fallback`, with one warning naming the key for each bad value seen.
    float GetFloatInRange(std::string_view key, float low, float high, float fallback) const;
    int GetIntInRange(std::string_view key, int low, int high, int fallback) const;
    /// Sets the key, replacing any value of another type.
    void SetInt(std::string_view key, int value);
    /// Booleans are ints: stored as 1 and 0, and read as true only when the stored value is 1.
    bool GetBool(std::string_view key, bool defaultValue = false) const {
        return GetInt(key, defaultValue ? 1 : 0) == 1;
    }
    void SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    /// Deletes every key this store holds or saw in its file, and nothing written there by
    /// someone else since it was opened.
    void DeleteAll();
    /// Writes every change since the last save in one commit, as part of the game action
    /// open around it (see Batch). A save with changes and no action open is a fault: it is
    /// still written, under the action "unnamed", and logged and kept (Faults()) with its
    /// keys and `where` it was called. Returns false (and logs) on failure; the changes stay
    /// pending.
    bool Save(std::source_location where = std::source_location::current());
    /// Saves a write that is a whole action by itself (a setting, a story flag) as a commit
    /// of `action`; inside a larger action it becomes part of that one.
    bool Save(std::string_view action,
              std::source_location where = std::source_location::current());
    /// Makes every write of one game action (a purchase, a death penalty, a pay-out) one
    /// commit, stored as that action: while a batch is open, Save() only marks that a save
    /// is wanted, and the outermost batch saves once as it closes, before the action returns.
    /// A run that stops at any moment stores the whole action or none of it. Batches nest;
    /// the outermost one names the commit.
    class Batch {
    public:
        Batch(SettingsStore& store, std::string_view action,
              std::source_location where = std::source_location::current());
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SettingsStore& _store;
    };
    /// A save with changes made outside any named action.
    struct Fault {
        std::vector<std::string> keys;
        std::string where;  // file:line of the Save() call
    };
    /// One commit as it is about to be written or has just been: its number in this store's
    /// life (from 1), the action it stores and the keys it writes or deletes.
    struct Commit {
        std::uint64_t number;
        std::string_view action;
        const std::vector<std::string>& keys;
    };
    enum class CommitPhase { Before, After };
    using CommitHook = std::function<void(const Commit&, CommitPhase)>;
    /// The open action's name; empty outside any.
    std::string_view CurrentAction() const { return _action; }
    /// Adds `delta` to the ledger's account of what the open action has moved in or out of
    /// `account` over the whole game ("Ledger_<action>_<account>"), saturating at the int's
    /// limits: the game's own record of where each holding came from and went, written in
    /// the commit that moves it, so a stored state can be checked against its rules.
    void Book(std::string_view account, long long delta);
    /// True while a batch is open.
    bool InBatch() const { return _batchDepth > 0; }
    /// For tests of failure paths: the next commit to the file fails at its very end, after
    /// its writes, as a full disk would, and is rolled back. No effect on an in-memory store.
    void FailNextCommit();

    /// Every key and its value, sorted by key.
    std::vector<Entry> Entries() const;
    /// The rows of the file that could not be read, sorted by key (see BadRow).
    const std::vector<BadRow>& BadRows() const { return _badRows; }
    /// The backing file; empty for an in-memory store.
    const std::filesystem::path& Path() const;
    /// Copies what is saved to `target`, so old progress can be kept before it is wiped;
    /// false for a store with no file or when the copy fails (logged).
    bool CopyTo(const std::filesystem::path& target);
    /// Number of saves that had changes to write (in memory too).
    std::uint64_t SaveCount() const;
    /// How many commits each action made (in memory too), by action name.
    const std::map<std::string, std::uint64_t, std::less<>>& CommitsByAction() const {
        return _commitsByAction;
    }
    /// Saves made outside any named action, the first at each call site, in the order they came.
    const std::vector<Fault>& Faults() const { return _faults; }
    /// Called just before each commit is written and just after it was (a failed one has no
    /// After): lets a test end the process at a chosen commit.
    void SetCommitHook(CommitHook hook) { _commitHook = std::move(hook); }
    /// Changes not yet saved are dropped.
    virtual ~SettingsStore();

private:
    SettingsStore(std::unique_ptr<SqliteSettingsFile> file, std::vector<Entry> entries,
                  std::vector<BadRow> badRows = {});
    void Set(Entry entry);
    bool CommitPending(std::string_view action);
    const Entry* Find(std::string_view key, ValueType type) const;

    std::unique_ptr<SqliteSettingsFile> _file;
    std::map<std::string, Entry, std::less<>> _values;
    // The same entries by hashed key (viewing the map's own keys): the game reads a few
    // settings many times a frame, and the ordered map compared long, alike keys along its
    // depth for each read. The map stays the order saves and listings go in.
    std::unordered_map<std::string_view, Entry*> _index;
    // Keys whose current value (or absence) has not been written yet.
    std::set<std::string, std::less<>> _dirtyKeys;
    std::vector<BadRow> _badRows;
    std::uint64_t _saveCount = 0;
    int _batchDepth = 0;
    std::string _action;  // the outermost open batch's
    std::map<std::string, std::uint64_t, std::less<>> _commitsByAction;
    std::vector<Fault> _faults;
    CommitHook _commitHook;
    // "key=value" of the bad values already warned of (a setting may be read every frame).
    mutable std::set<std::string, std::less<>> _warnedValues;
};

}  // namespace islands
