#pragma once

#include <nlohmann/json_fwd.hpp>

namespace islands {

class Autopilot;
class Engine;

/// The game state that matters at the end of a run, for `--report json`.
void AddGameReport(Engine& engine, nlohmann::json& report);
/// What the autopilot did: the game seconds each level took, deaths, heals, reloads, beams,
/// purchases.
void AddAutopilotReport(const Autopilot& autopilot, nlohmann::json& report);

}  // namespace islands
