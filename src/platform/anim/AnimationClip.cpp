/*
 * Reads or writes a clip's fields and, after a read, replaces an unusable duration with the time
 * of the latest key or event.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/content/AssetTypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace islands {

void AnimationClip::Describe(Fields& f) {
    f.Field("duration", _duration);
    f.Field("loop", _loop);
    f.Field("tracks", _tracks);
    f.Field("events", _events);
    if (f.GetMode() != Fields::Mode::Read) return;
    if (!(_duration > 0.0f) || !std::isfinite(_duration)) {
        _duration = 0.0f;
        for (const AnimationTrack& t : _tracks) _duration = std::max(_duration, t.LastKeyTime());
        for (const AnimationEvent& e : _events) _duration = std::max(_duration, e.Time);
    }
}

void AnimationClip::AddTrack(AnimationTrack track) {
    // Playback reads the curve, not the keys, so the curve is built before the track is stored.
    track.Rebuild();
    _tracks.push_back(std::move(track));
}

ISLANDS_REGISTER_ASSET(AnimationClip)

}  // namespace islands
