/*
 * Prints status lines on a schedule of game time: Tick decides when one is due, Last prints
 * whatever the schedule says, and both format through Print.
 */
#include "ProgressLine.h"

#include "autopilot/Autopilot.h"
#include "core/PlayerData.h"
#include "economy/ResourceManager.h"
#include "platform/core/Engine.h"

#include <unistd.h>
#include <cstdio>

namespace islands {

ProgressLine::ProgressLine() : _tty(::isatty(STDERR_FILENO)) {}

void ProgressLine::Tick(const Engine& engine, const Autopilot& autopilot) {
    if (engine.GetTime().GameTime() < _next) return;
    Print(engine, autopilot, false);
    // Stepped from the old due time, so the rhythm does not drift; with the 30-second step, a
    // first call at 95 s prints then and on the next three calls.
    _next += _tty ? 0.5 : 30.0;
}

void ProgressLine::Last(const Engine& engine, const Autopilot& autopilot) {
    Print(engine, autopilot, true);
}

void ProgressLine::Print(const Engine& engine, const Autopilot& autopilot, bool last) {
    const ResourceManager* ledger = ResourceManager::Instance();
    auto held = [&](ResourceType m) { return ledger ? ledger->GetResourceCount(m) : 0; };
    // The escape erases what a longer previous text left behind.
    std::fprintf(stderr, "%slevel %d | wood %d stone %d ore %d | game %.1fs | %s%s",
                 _tty ? "\r" : "", PlayerData::Level(), held(ResourceType::Wood),
                 held(ResourceType::Stone), held(ResourceType::Ore), engine.GetTime().GameTime(),
                 autopilot.Activity().c_str(), _tty && !last ? "\x1b[K" : "\n");
    std::fflush(stderr);
}

}  // namespace islands
