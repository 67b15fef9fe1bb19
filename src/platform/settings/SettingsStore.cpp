/*
 * Serves settings from memory and writes the changed ones to a file in whole commits. Getters read
 * the maps, while Set and the delete methods change them and note each touched key in _dirtyKeys.
 * Save, or the end of the outermost Batch, leads to CommitPending, which writes a dirty key that
 * still has a value and deletes one that has none. The dirty set is cleared only after success, so
 * a failed commit can be tried again. _index points at the entries inside _values, so the two have
 * to change together.
 */
#include "platform/settings/SettingsStore.h"

#include "platform/base/Log.h"
#include "platform/settings/SqliteSettingsFile.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace islands {
namespace {

namespace fs = std::filesystem;

// Compares only the field that the type selects. A change of type counts as a change, so an int 1
// and a float 1.0 differ.
bool SameValue(const SettingsStore::Entry& a, const SettingsStore::Entry& b) {
    if (a.type != b.type) return false;
    switch (a.type) {
        case SettingsStore::ValueType::Int:
            return a.intValue == b.intValue;
        // Bitwise, so that writing NaN again is not a change and -0 vs 0 is.
        case SettingsStore::ValueType::Float:
            return std::memcmp(&a.floatValue, &b.floatValue, sizeof(float)) == 0;
        case SettingsStore::ValueType::String:
            return a.stringValue == b.stringValue;
    }
    return false;
}

const fs::path& EmptyPath() {
    static const fs::path empty;
    return empty;
}

}  // namespace

SettingsStore::SettingsStore(std::unique_ptr<SqliteSettingsFile> file, std::vector<Entry> entries,
                             std::vector<BadRow> badRows)
    : _file(std::move(file)), _badRows(std::move(badRows)) {
    for (Entry& entry : entries) {
        // The key is copied because the entry it sits in is moved by the same call below.
        std::string key = entry.key;
        // If a key comes twice, the later entry wins.
        _values.insert_or_assign(std::move(key), std::move(entry));
    }
    // Built from the entries at their final place in _values, since the index keeps their
    // addresses.
    for (auto& [key, entry] : _values) _index.emplace(key, &entry);
}

SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
    return std::unique_ptr<SettingsStore>(new SettingsStore(nullptr, {}));
}

// Gives back a store even when the file cannot be opened: it then starts empty, has no file, and
// its commits succeed without writing anything.
std::unique_ptr<SettingsStore> SettingsStore::Open(const fs::path& path) {
    SqliteSettingsFile::OpenResult opened = SqliteSettingsFile::Open(path, OpenOptions{});
    if (!opened.file) {
        Log::Error("settings: {}", opened.error);
        Log::Error("settings: keeping settings in memory only; nothing will be saved this session");
    }
    return std::unique_ptr<SettingsStore>(new SettingsStore(
        std::move(opened.file), std::move(opened.entries), std::move(opened.badRows)));
}

// Unlike Open, this has no fallback to memory. On failure the store is null and the error text
// goes to the caller instead of the log.
SettingsStore::Opened SettingsStore::TryOpen(const fs::path& path, const OpenOptions& options) {
    SqliteSettingsFile::OpenResult opened = SqliteSettingsFile::Open(path, options);
    if (!opened.file) return {nullptr, std::move(opened.error)};
    return {std::unique_ptr<SettingsStore>(new SettingsStore(
                std::move(opened.file), std::move(opened.entries), std::move(opened.badRows))),
            {}};
}

fs::path SettingsStore::DefaultPath() {
    return DefaultPath([](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        // A std::string must not be built from a null pointer, so an unset variable becomes
        // nullopt first.
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    });
}

// The first usable variable wins. ISLANDS_SAVE names the file itself, while the other two name a
// folder: XDG_DATA_HOME=/data gives /data/islands/settings.db.
fs::path SettingsStore::DefaultPath(const EnvironmentLookup& env) {
    auto nonEmpty = [&](const char* name) {
        auto value = env(name);
        // Empty counts as unset; an empty HOME would otherwise give a path relative to the working
        // directory.
        if (value && value->empty()) value.reset();
        return value;
    };
    if (auto save = nonEmpty("ISLANDS_SAVE")) return fs::path(*save);
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    if (auto data = nonEmpty("XDG_DATA_HOME"); data && fs::path(*data).is_absolute()) {
        return fs::path(*data) / "islands" / "settings.db";
    }
    if (auto home = nonEmpty("HOME"))
        return fs::path(*home) / ".local" / "share" / "islands" / "settings.db";
    Log::Warning(
        "settings: neither ISLANDS_SAVE, XDG_DATA_HOME nor HOME is set; saving next to the game");
    return fs::path("islands-settings.db");
}

// A key stored under another type is treated as missing, so GetInt on a stored float returns its
// default although HasKey says true.
const SettingsStore::Entry* SettingsStore::Find(std::string_view key, ValueType type) const {
    const auto it = _index.find(key);
    if (it == _index.end() || it->second->type != type) return nullptr;
    return it->second;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const Entry* entry = Find(key, ValueType::Int);
    return entry != nullptr ? entry->intValue : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const Entry* entry = Find(key, ValueType::Float);
    return entry != nullptr ? entry->floatValue : defaultValue;
}

namespace {

// The callers read value with the same fallback as its default, so a key of another type arrives
// here as the fallback. A missing key returns before the range test, which lets the fallback lie
// outside the range. For a range of 0 to 10, a stored 10 is kept and a stored 12 gives the
// fallback; the stored value itself is left alone.
template <typename T>
T InRange(const SettingsStore& store, std::set<std::string, std::less<>>& warned,
          std::string_view key, T value, T low, T high, T fallback) {
    if (!store.HasKey(key)) return fallback;
    // NaN fails both comparisons, so it is refused with the rest.
    if (value >= low && value <= high) return value;
    // Key and value are remembered together: a getter called every frame warns once, and warns
    // again only when another bad value turns up.
    if (warned.emplace(fmt::format("{}={}", key, value)).second) {
        Log::Warning("settings: the stored {} {} is no value this setting takes; using its default",
                     key, value);
    }
    return fallback;
}

}  // namespace

float SettingsStore::GetFloatInRange(std::string_view key, float low, float high,
                                     float fallback) const {
    return InRange(*this, _warnedValues, key, GetFloat(key, fallback), low, high, fallback);
}

int SettingsStore::GetIntInRange(std::string_view key, int low, int high, int fallback) const {
    return InRange(*this, _warnedValues, key, GetInt(key, fallback), low, high, fallback);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Entry* entry = Find(key, ValueType::String);
    return entry != nullptr ? entry->stringValue : std::string(defaultValue);
}

void SettingsStore::Set(Entry entry) {
    const auto it = _values.find(entry.key);
    if (it != _values.end()) {
        // Written by the game, so the unreadable row under the key is replaced.
        std::erase_if(_badRows, [&](const BadRow& row) { return row.key == entry.key; });
        // Game code rewrites unchanged values every frame; they must not make Save() write.
        if (SameValue(it->second, entry)) return;
        // Assigned in place, so the address held by _index stays good and the index needs no
        // update.
        it->second = std::move(entry);
        _dirtyKeys.insert(it->first);
        return;
    }
    std::string key = entry.key;
    _dirtyKeys.insert(key);
    const auto added = _values.emplace(std::move(key), std::move(entry)).first;
    // Key and address both come from the stored element, because the argument has been moved from.
    _index.emplace(added->first, &added->second);
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Set({std::string(key), ValueType::Int, value, 0.0f, {}});
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    Set({std::string(key), ValueType::Float, 0, value, {}});
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    Set({std::string(key), ValueType::String, 0, 0.0f, std::string(value)});
}

bool SettingsStore::HasKey(std::string_view key) const {
    return _index.find(key) != _index.end();
}

void SettingsStore::DeleteKey(std::string_view keyView) {
    // A copy: the caller may pass a key that lives in one of the rows erased here.
    const std::string key(keyView);
    const auto bad = std::find_if(_badRows.begin(), _badRows.end(),
                                  [&](const BadRow& row) { return row.key == key; });
    if (bad != _badRows.end()) {
        // A dirty key without a value becomes a deletion in CommitPending, which is how the
        // unreadable row leaves the file.
        _dirtyKeys.insert(bad->key);
        _badRows.erase(bad);
    }
    const auto it = _values.find(key);
    // A key with neither a value nor an unreadable row has marked nothing, so deleting it causes
    // no commit.
    if (it == _values.end()) return;
    _dirtyKeys.insert(it->first);
    // The index goes first: it holds the address of the entry that the next line destroys, and the
    // key used for this lookup lives there too.
    _index.erase(it->first);
    _values.erase(it);
}

void SettingsStore::DeleteAll() {
    // Key by key rather than clearing the table, so keys that another process (the
    // inspector beside a game) wrote since we opened the file survive.
    for (const auto& [key, entry] : _values) _dirtyKeys.insert(key);
    for (const BadRow& row : _badRows) _dirtyKeys.insert(row.key);
    // The keys had to be noted before this point, since the dirty set is now the only record of
    // what the next commit has to delete.
    _index.clear();
    _values.clear();
    _badRows.clear();
}

SettingsStore::Batch::Batch(SettingsStore& store, std::string_view action,
                            std::source_location where)
    : _store(store) {
    // Only the outermost batch names the action and commits. If "buy" opens "reward" inside it,
    // both sets of changes go out as one commit named "buy".
    if (_store._batchDepth++ > 0) return;
    _store._action = action;
    if (action.empty()) {
        Log::Error("settings: an action opened at {}:{} has no name", where.file_name(),
                   where.line());
        _store._action = "unnamed";
    }
}

SettingsStore::Batch::~Batch() {
    if (--_store._batchDepth > 0) return;
    // A failure is not reported from here, but the keys stay dirty and go with the next commit.
    if (!_store._dirtyKeys.empty()) _store.CommitPending(_store._action);
    _store._action.clear();
}

// Keeps a running total for each action and account: in a batch "buy", booking 5 on "coins" over a
// stored 10 sets Ledger_buy_coins to 15. The total is an ordinary setting, so it is committed
// together with the batch's other changes.
void SettingsStore::Book(std::string_view account, long long delta) {
    if (delta == 0) return;
    const std::string key = fmt::format(
        "Ledger_{}_{}", _action.empty() ? std::string_view("unnamed") : _action, account);
    // Added in the wider type and then clamped, so a total at INT_MAX stays there when 5 more is
    // booked instead of wrapping to a negative number.
    const long long sum = static_cast<long long>(GetInt(key, 0)) + delta;
    SetInt(key, static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
}

void SettingsStore::FailNextCommit() {
    if (_file) _file->FailNextCommit();
}

// Inside a batch, true means only that the changes are left to the batch, not that they are
// stored.
bool SettingsStore::Save(std::source_location where) {
    if (_dirtyKeys.empty()) return true;
    // The open batch commits everything at once when it closes.
    if (_batchDepth > 0) return true;
    // Told once for each call site: one that saves every frame would bury the log.
    std::string site = fmt::format("{}:{}", where.file_name(), where.line());
    if (std::none_of(_faults.begin(), _faults.end(),
                     [&](const Fault& known) { return known.where == site; })) {
        // The keys are those dirty at the first such save from this call site; later ones from the
        // same place are not added.
        Fault fault{{_dirtyKeys.begin(), _dirtyKeys.end()}, std::move(site)};
        Log::Error("settings: {} saved outside any named action at {}", fmt::join(fault.keys, ", "),
                   fault.where);
        _faults.push_back(std::move(fault));
    }
    return CommitPending("unnamed");
}

// Inside a batch the action given here is not used; the changes are committed under the name of
// the outermost batch.
bool SettingsStore::Save(std::string_view action, std::source_location) {
    if (_dirtyKeys.empty() || _batchDepth > 0) return true;
    return CommitPending(action);
}

bool SettingsStore::CommitPending(std::string_view action) {
    // A copy, because _dirtyKeys is cleared before the After hook, which is given the same keys as
    // the Before hook.
    const std::vector<std::string> keys(_dirtyKeys.begin(), _dirtyKeys.end());
    // The number is provisional: after a failed commit _saveCount is unchanged, so the next
    // attempt carries the same one.
    const Commit commit{_saveCount + 1, action, keys};
    if (_commitHook) _commitHook(commit, CommitPhase::Before);
    if (_file) {
        std::vector<const Entry*> upserts;
        std::vector<std::string_view> deletions;
        for (const std::string& key : _dirtyKeys) {
            const auto it = _values.find(key);
            if (it != _values.end()) {
                // The lists only refer to entries and keys held by this store, so neither _values
                // nor _dirtyKeys may change until Commit returns.
                upserts.push_back(&it->second);
            } else {
                deletions.push_back(key);
            }
        }
        // On failure the method leaves before the dirty set, the counters and the After hook are
        // reached. A Before hook can therefore run without an After.
        if (!_file->Commit(upserts, deletions)) return false;
    }
    // Without a file this point is reached directly, so a store in memory also counts commits and
    // calls both hooks.
    _dirtyKeys.clear();
    ++_saveCount;
    const auto counted = _commitsByAction.find(action);
    if (counted != _commitsByAction.end()) {
        ++counted->second;
    } else {
        _commitsByAction.emplace(std::string(action), 1);
    }
    if (_commitHook) _commitHook(commit, CommitPhase::After);
    return true;
}

// Returns copies that later changes do not touch, with unsaved values included. Rows that could
// not be read are not among them.
std::vector<SettingsStore::Entry> SettingsStore::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(_values.size());
    for (const auto& [key, entry] : _values) entries.push_back(entry);
    return entries;
}

bool SettingsStore::CopyTo(const fs::path& target) {
    return _file && _file->CopyTo(target);
}

// Returns a reference, so a store without a file needs an empty path that outlives the call;
// EmptyPath keeps a static one.
const fs::path& SettingsStore::Path() const {
    return _file ? _file->Path() : EmptyPath();
}

std::uint64_t SettingsStore::SaveCount() const {
    return _saveCount;
}

}  // namespace islands
