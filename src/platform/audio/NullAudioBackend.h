#pragma once

#include "platform/audio/AudioBackend.h"

#include <cstddef>
#include <vector>

namespace islands {

/// Plays nothing audible but keeps what would be heard, for tests and headless runs: the
/// voices of the last frame and every voice that started.
class NullAudioBackend final : public AudioBackend {
public:
    /// Started() keeps at most this many, dropping the oldest.
    static constexpr std::size_t HistoryLimit = 4096;

    void Submit(std::span<const Voice> voices, double time) override;

    /// The voices playing at the last frame.
    const std::vector<Voice>& Playing() const { return _playing; }
    /// The first voice of the last frame that plays `clip`, or null.
    const Voice* Find(const AudioClip* clip) const;
    /// Every voice as it was at its first frame, oldest first.
    const std::vector<Voice>& Started() const { return _started; }
    void ClearHistory() { _started.clear(); }
    double LastSubmitTime() const { return _time; }

private:
    std::vector<Voice> _playing;
    std::vector<Voice> _started;
    std::uint64_t _lastStartedId = 0;
    double _time = 0.0;
};

}  // namespace islands
