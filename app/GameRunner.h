#pragma once

#include "FrameDriver.h"
#include "HeadlessRunner.h"

namespace islands {

/// Runs the game once with the run's options, paced and shown by the driver: the same
/// content, inputs, autopilot, recording and report whether headless or in a window.
/// Returns the exit code: 0, or 2 when the content, the input script, the save or the driver
/// cannot be used.
int RunGame(const RunOptions& options, FrameDriver& driver, std::ostream& out, std::ostream& err);

}  // namespace islands
