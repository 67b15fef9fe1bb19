#pragma once

#include <nlohmann/json_fwd.hpp>

namespace islands {

class Engine;

/// The game state that matters at the end of a run, for `--report json`.
void AddGameReport(Engine& engine, nlohmann::json& report);

}  // namespace islands
