#include "platform/settings/SettingsStore.h"

#include "platform/core/Log.h"
#include "platform/settings/SqliteSettingsFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace islands {
namespace {

namespace fs = std::filesystem;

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
        std::string key = entry.key;
        _values.insert_or_assign(std::move(key), std::move(entry));
    }
}

SettingsStore::~SettingsStore() = default;

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
    return std::unique_ptr<SettingsStore>(new SettingsStore(nullptr, {}));
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const fs::path& path) {
    SqliteSettingsFile::OpenResult opened = SqliteSettingsFile::Open(path, OpenOptions{});
    if (!opened.file) {
        Log::Error("settings: {}", opened.error);
        Log::Error("settings: keeping settings in memory only; nothing will be saved this session");
    }
    return std::unique_ptr<SettingsStore>(new SettingsStore(
        std::move(opened.file), std::move(opened.entries), std::move(opened.badRows)));
}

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
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    });
}

fs::path SettingsStore::DefaultPath(const EnvironmentLookup& env) {
    auto nonEmpty = [&](const char* name) {
        auto value = env(name);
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

const SettingsStore::Entry* SettingsStore::Find(std::string_view key, ValueType type) const {
    const auto it = _values.find(key);
    if (it == _values.end() || it->second.type != type) return nullptr;
    return &it->second;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    const Entry* entry = Find(key, ValueType::Int);
    return entry != nullptr ? entry->intValue : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const Entry* entry = Find(key, ValueType::Float);
    return entry != nullptr ? entry->floatValue : defaultValue;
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
        it->second = std::move(entry);
        _dirtyKeys.insert(it->first);
        return;
    }
    std::string key = entry.key;
    _dirtyKeys.insert(key);
    _values.emplace(std::move(key), std::move(entry));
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
    return _values.find(key) != _values.end();
}

void SettingsStore::DeleteKey(std::string_view key) {
    const auto bad = std::find_if(_badRows.begin(), _badRows.end(),
                                  [&](const BadRow& row) { return row.key == key; });
    if (bad != _badRows.end()) {
        _dirtyKeys.insert(bad->key);
        _badRows.erase(bad);
    }
    const auto it = _values.find(key);
    if (it == _values.end()) return;
    _dirtyKeys.insert(it->first);
    _values.erase(it);
}

void SettingsStore::DeleteAll() {
    // Key by key rather than clearing the table, so keys that another process (the
    // inspector beside a game) wrote since we opened the file survive.
    for (const auto& [key, entry] : _values) _dirtyKeys.insert(key);
    for (const BadRow& row : _badRows) _dirtyKeys.insert(row.key);
    _values.clear();
    _badRows.clear();
}

SettingsStore::Batch::Batch(SettingsStore& store) : _store(store) {
    ++_store._batchDepth;
}

SettingsStore::Batch::~Batch() {
    if (--_store._batchDepth == 0) _store.Save();
}

void SettingsStore::FailNextCommit() {
    if (_file) _file->FailNextCommit();
}

bool SettingsStore::Save() {
    if (_dirtyKeys.empty()) return true;
    // The open batch commits everything at once when it closes.
    if (_batchDepth > 0) return true;
    if (_file) {
        std::vector<const Entry*> upserts;
        std::vector<std::string_view> deletions;
        for (const std::string& key : _dirtyKeys) {
            const auto it = _values.find(key);
            if (it != _values.end()) {
                upserts.push_back(&it->second);
            } else {
                deletions.push_back(key);
            }
        }
        if (!_file->Commit(upserts, deletions)) return false;
    }
    _dirtyKeys.clear();
    ++_saveCount;
    return true;
}

std::vector<SettingsStore::Entry> SettingsStore::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(_values.size());
    for (const auto& [key, entry] : _values) entries.push_back(entry);
    return entries;
}

bool SettingsStore::CopyTo(const fs::path& target) {
    return _file && _file->CopyTo(target);
}

const fs::path& SettingsStore::Path() const {
    return _file ? _file->Path() : EmptyPath();
}

std::uint64_t SettingsStore::SaveCount() const {
    return _saveCount;
}

}  // namespace islands
