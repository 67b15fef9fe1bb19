/*
 * Keeps two lists of entry indices, one sorted by frame and one by game time, and merges whatever
 * has fallen due into Input on each Apply. A cursor into each list only moves forward, so no entry
 * is applied twice, even if a later call passes a smaller frame or time.
 */
#include "platform/input/InputScriptPlayer.h"

#include <algorithm>

#include "platform/input/Input.h"

namespace islands {

InputScriptPlayer::InputScriptPlayer(InputScript script) : _script(std::move(script)) {
    const std::vector<InputScript::Entry>& entries = _script.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        (entries[i].atTime ? _byTime : _byFrame).push_back(i);
    }
    // Stable, because a key's down and up may share a frame and must not swap.
    std::stable_sort(_byFrame.begin(), _byFrame.end(), [&](std::size_t a, std::size_t b) {
        return entries[a].frame < entries[b].frame;
    });
    std::stable_sort(_byTime.begin(), _byTime.end(), [&](std::size_t a, std::size_t b) {
        return entries[a].time < entries[b].time;
    });
}

void InputScriptPlayer::Apply(int frame, double gameTime, Input& input) {
    const std::vector<InputScript::Entry>& entries = _script.Entries();
    auto frameDue = [&] {
        return _nextAtFrame < _byFrame.size() && entries[_byFrame[_nextAtFrame]].frame <= frame;
    };
    auto timeDue = [&] {
        return _nextAtTime < _byTime.size() &&
               entries[_byTime[_nextAtTime]].time <= gameTime + TimeTolerance;
    };
    // Frame and time entries cannot be ordered against each other without knowing which
    // frame had which time, so when both are due the one earlier in the script goes first.
    for (;;) {
        const bool f = frameDue();
        const bool t = timeDue();
        if (!f && !t) break;
        // Indices are script positions: with entry 3 due by frame and entry 5 by time, 3 goes
        // first.
        const bool takeFrame = f && (!t || _byFrame[_nextAtFrame] < _byTime[_nextAtTime]);
        const std::size_t index = takeFrame ? _byFrame[_nextAtFrame++] : _byTime[_nextAtTime++];
        input.Apply(entries[index].event);
    }
}

// Neither subtraction can wrap, since Apply stops each cursor at its list's size.
std::size_t InputScriptPlayer::Remaining() const {
    return (_byFrame.size() - _nextAtFrame) + (_byTime.size() - _nextAtTime);
}

}  // namespace islands
