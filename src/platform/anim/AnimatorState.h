#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/content/Fields.h"

#include <string>

namespace islands {

/// A state of an animator controller: the clip it plays (none holds the pose) and the speed
/// it plays at: {"name": "Hidden", "clip": "PipeHide", "speed": 1}.
struct AnimatorState {
    std::string Name;
    const AnimationClip* Clip = nullptr;
    float Speed = 1.0f;

    void Describe(Fields& f) {
        f.Field("name", Name);
        f.Field("clip", Clip);
        f.Field("speed", Speed);
    }
};

}  // namespace islands
