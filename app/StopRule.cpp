#include "StopRule.h"

#include "HeadlessRunner.h"
#include "core/PlayerData.h"
#include "economy/LevelChunk.h"
#include "platform/core/Engine.h"

namespace islands {

StopRule::StopRule(const RunOptions& options, std::int64_t defaultFrames)
    : _untilLevel(options.untilLevel),
      _untilEpilogue(options.untilEpilogue || (options.autopilot && options.frames < 0 &&
                                               options.gameSeconds < 0 && options.untilLevel < 0)) {
    _gameSeconds = options.gameSeconds >= 0.0             ? options.gameSeconds
                   : (_untilLevel >= 0 || _untilEpilogue) ? 3600.0
                                                          : -1.0;
    _frameLimit = options.frames >= 0 ? options.frames : (_gameSeconds >= 0.0 ? -1 : defaultFrames);
}

bool StopRule::Done(const Engine& engine, std::int64_t frames, bool epilogueTold) const {
    const bool bySeconds = _gameSeconds >= 0.0;
    // The menu's Quit.
    if (engine.GetPlatform().QuitRequested()) return true;
    if (_frameLimit >= 0 && frames >= _frameLimit) return true;
    if (bySeconds && engine.GetTime().GameTime() >= _gameSeconds - 1e-9) return true;
    // Game time stands still behind a pausing panel: the same span of real frames ends the
    // run, or it would never end.
    if (bySeconds && engine.GetTime().TimeScale() <= 0.0f &&
        engine.GetTime().UnscaledTime() >= _gameSeconds - 1e-9)
        return true;
    if (_untilEpilogue && epilogueTold) return true;
    // A level counts as reached once its chunk has risen (its checkpoint is then stored).
    return _untilLevel >= 0 && PlayerData::Level() >= _untilLevel &&
           LevelChunk::RisingCount() == 0 && frames > 0;
}

}  // namespace islands
