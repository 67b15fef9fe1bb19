/*
 * Gives the engine its settings store and follows the commits made to it. Open comes first, as it
 * puts the store in place; Watch then hooks that store, and Report reads the figures at the end.
 * The hook points back at this object, so the destructor removes it.
 */
#include "RunSave.h"

#include "HeadlessRunner.h"
#include "platform/core/Engine.h"
#include "platform/settings/SettingsStore.h"

#include <nlohmann/json.hpp>

#include <signal.h>
#include <unistd.h>
#include <filesystem>

namespace islands {

RunSave::~RunSave() {
    // The engine is set only by Watch, so without it there is no hook to remove. The engine must
    // outlive this object.
    if (_engine) _engine->GetSettings().SetCommitHook(nullptr);
}

bool RunSave::Open(Engine& engine, const RunOptions& options, std::string& error) {
    if (options.noSave) {
        engine.SetSettings(SettingsStore::InMemory());
        return true;
    }
    const std::filesystem::path savePath =
        options.save.empty() ? SettingsStore::DefaultPath() : options.save;
    SettingsStore::Opened save = SettingsStore::TryOpen(savePath, {.exclusive = true});
    if (!save.store) {
        error = save.error + " (--no-save plays without saving)";
        return false;
    }
    engine.SetSettings(std::move(save.store));
    return true;
}

void RunSave::Watch(Engine& engine, const RunOptions& options) {
    _engine = &engine;
    // The commits of the first minute of game time are the ones the fault-injection check
    // ends every run at; the abrupt end is the kill it stands for.
    engine.GetSettings().SetCommitHook(
        [this, exitAt = options.exitAtCommit, exitAfter = options.exitAfterCommit](
            const SettingsStore::Commit& commit, SettingsStore::CommitPhase phase) {
            const bool after = phase == SettingsStore::CommitPhase::After;
            // Counting in one phase only keeps a commit from being counted twice.
            if (after && _engine->GetTime().GameTime() < 60.0) ++_firstMinuteCommits;
            // With exitAt 3 and exitAfter false, the process dies in the earlier phase of commit
            // 3. SIGKILL cannot be caught, so no destructor runs and no buffer is flushed.
            if (commit.number == exitAt && after == exitAfter) ::kill(::getpid(), SIGKILL);
        });
}

void RunSave::Report(nlohmann::json& report) const {
    // Needs Watch to have run, which is what sets the engine.
    SettingsStore& store = _engine->GetSettings();
    report["commits"] = {{"total", store.SaveCount()},
                         {"firstMinute", _firstMinuteCommits},
                         {"byAction", store.CommitsByAction()}};
    nlohmann::json faults = nlohmann::json::array();
    for (const SettingsStore::Fault& fault : store.Faults())
        faults.push_back({{"keys", fault.keys}, {"where", fault.where}});
    // Comes after "commits" is assigned, since that assignment replaces the whole object.
    report["commits"]["outsideActions"] = faults;
}

}  // namespace islands
