#pragma once

#include "platform/anim/AnimationEvent.h"
#include "platform/anim/AnimationTrack.h"
#include "platform/content/Asset.h"

#include <vector>

namespace islands {

/// A short authored animation (assets/anim/PipeHide.json: {"type": "AnimationClip",
/// "duration": 1, "loop": false, "tracks": [...], "events": [...]}): keyed float properties
/// of an object and its children, and calls at times. Without a duration the clip lasts
/// until its last key or event.
class AnimationClip final : public Asset {
public:
    void Describe(Fields& f) override;

    float Duration() const { return _duration; }
    bool Loop() const { return _loop; }
    const std::vector<AnimationTrack>& Tracks() const { return _tracks; }
    const std::vector<AnimationEvent>& Events() const { return _events; }

    // For clips built in code (tests, tools).
    void SetDuration(float seconds) { _duration = seconds; }
    void SetLoop(bool loop) { _loop = loop; }
    void AddTrack(AnimationTrack track);
    void AddEvent(AnimationEvent event) { _events.push_back(std::move(event)); }

private:
    float _duration = 0.0f;
    bool _loop = false;
    std::vector<AnimationTrack> _tracks;
    std::vector<AnimationEvent> _events;
};

}  // namespace islands
