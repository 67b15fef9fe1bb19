#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace islands {

class Engine;
struct RunOptions;

/// The run's save and what watches its commits: the store is opened (or kept in memory when
/// told), the commits of the first minute of game time are counted, and a test's
/// fault-injection run ends at the commit it names, as kill -9 would.
class RunSave {
public:
    RunSave() = default;
    RunSave(const RunSave&) = delete;
    RunSave& operator=(const RunSave&) = delete;
    /// Lets go of the store's commit hook.
    ~RunSave();

    /// Gives the engine its store. False, with the reason in `error`, when the save cannot be
    /// opened: a game that cannot keep its progress does not start (the player would lose
    /// the run).
    bool Open(Engine& engine, const RunOptions& options, std::string& error);
    /// Starts watching the store's commits.
    void Watch(Engine& engine, const RunOptions& options);
    /// The commits' figures: totals by action, the first minute's, and those made outside an
    /// action.
    void Report(nlohmann::json& report) const;

private:
    Engine* _engine = nullptr;
    std::uint64_t _firstMinuteCommits = 0;
};

}  // namespace islands
