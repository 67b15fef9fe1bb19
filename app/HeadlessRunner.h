#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

namespace islands {

struct RunOptions {
    std::int64_t frames = -1;   // stop after this many frames
    double gameSeconds = -1.0;  // or after this much game time
    float frameTime = 1.0f / 60.0f;
    std::filesystem::path content;  // empty: the built-in content
    std::filesystem::path save;     // empty: the default location
    bool noSave = false;            // settings in memory only, deliberately
    std::uint64_t seed = 1;
    std::filesystem::path input;
    std::filesystem::path record;
    bool reportJson = false;
    // The scene to start in; empty: the menu when preferMenu and the content has one, else
    // the content's first scene.
    std::string scene;
    bool preferMenu = false;
    bool autopilot = false;
    int untilLevel = -1;         // stop once the island level reaches this
    bool untilEpilogue = false;  // stop once the epilogue has been told
    bool progress = true;        // the autopilot's live progress line on standard error
    // The wall clock: the real one (a player's own session in the window), or one that starts
    // at clockStart (empty: the recording's start, else now) and follows the frame times.
    bool realClock = false;
    std::string clockStart;
    double clockOffset = 0.0;  // seconds added to the wall clock (time travel)
    std::string ads = "fill";  // how the house ads answer: fill, no-fill, fail
    // Test only: the process kills itself (as kill -9 would) at this commit of the run,
    // just before it is written or just after; 0 never.
    std::uint64_t exitAtCommit = 0;
    bool exitAfterCommit = false;
    bool touch = false;  // play as on a touch screen: the phone's HUD from the start
};

/// Runs the game without a window, as fast as it goes, with a fixed frame time. Returns the
/// exit code: 0, or 2 when the content, the input script or the save cannot be used.
int RunHeadless(const RunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace islands
