#pragma once

#include <ostream>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputScriptPlayer.h"

namespace islands {

// Lets gtest show events as script commands when a comparison fails.
inline void PrintTo(const InputEvent& event, std::ostream* os) {
    *os << FormatInputEvent(event);
}

// Runs `frames` frames with the given step for each frame's game time, and returns what
// Input received in each one.
template <typename StepFn>
std::vector<std::vector<InputEvent>> PlayFrames(InputScriptPlayer& player, Input& input, int frames,
                                                StepFn step) {
    std::vector<std::vector<InputEvent>> received;
    double time = 0.0;
    for (int frame = 0; frame < frames; ++frame) {
        input.BeginFrame();
        player.Apply(frame, time, input);
        received.push_back(input.FrameEvents());
        time += step(frame);
    }
    return received;
}

}  // namespace islands
