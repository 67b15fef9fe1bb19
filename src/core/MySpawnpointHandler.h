#pragma once

#include "platform/core/Component.h"

namespace islands {

/// Marks the framework's spawn object so the checkpoints can move it.
class MySpawnpointHandler final : public Component {
public:
    void Awake() override;
};

}  // namespace islands
