#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <span>

namespace islands {

class AudioClip;

/// Where the AudioSystem sends what is playing. Once a frame, on the main thread, it hands
/// over the whole list of voices; a voice that is missing from a list has stopped. A back end
/// that mixes in a device callback copies the list under its own lock and pulls samples from
/// the clips (their samples never change once loaded), keeping its own read position per
/// voice id: the position given here is the game's view, for resyncing and for tests.
class AudioBackend {
public:
    struct Voice {
        /// One play of one source; a source that restarts comes back with a new id.
        std::uint64_t id = 0;
        const AudioClip* clip = nullptr;
        bool loop = false;
        /// Source volume × group gains × distance roll-off at the listener.
        float gain = 0.0f;
        /// Playback rate: 2 plays twice as fast (and an octave up).
        float pitch = 1.0f;
        /// Unscaled engine seconds when it started.
        double startTime = 0.0;
        /// Seconds into the clip at this frame.
        double position = 0.0;
        /// How much it comes from somewhere (the source's spatial blend: 0 all around, 1 from
        /// where it is), and where that is from the listener, in the listener's own axes
        /// (x right, y up, z ahead), metres. The gain already holds the distance's roll-off,
        /// so a back end that places sounds only turns them.
        float spatialBlend = 0.0f;
        glm::vec3 heading{0.0f};
    };

    virtual ~AudioBackend() = default;
    /// `voices` lives only for the call; `time` is the engine's unscaled time.
    virtual void Submit(std::span<const Voice> voices, double time) = 0;
};

}  // namespace islands
