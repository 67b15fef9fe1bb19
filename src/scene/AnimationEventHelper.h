#pragma once

#include "platform/content/ActionCall.h"
#include "platform/core/Component.h"

#include <vector>

namespace islands {

/// Relays an animation event authored in a clip to an authored action in the scene.
class AnimationEventHelper final : public Component {
public:
    std::vector<ActionCall> Action;

    void OnEvent() { ActionCall::InvokeAll(Action); }

    void Describe(Fields& f) override;
};

}  // namespace islands
