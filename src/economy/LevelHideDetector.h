#pragma once

#include "platform/core/Component.h"

namespace islands {

class LevelChunk;

/// Hides a reached chunk's view while the player is more than 150 m away.
class LevelHideDetector final : public Component {
public:
    static constexpr float PlayerMaxDistance = 150.0f;
    LevelChunk* Level();
    void Update() override;

private:
    LevelChunk* _level = nullptr;
    int _shown = -1;  // last toggle, to skip redundant ones
};

}  // namespace islands
