#pragma once

#include "platform/core/Component.h"

namespace islands {

class MySpawnpointHandler;

/// A numbered place the player respawns at once its chunk has risen; its pose is the
/// respawn pose.
class MyCheckpoint final : public Component {
public:
    int Index() const { return _index; }
    /// Makes it the current checkpoint, unless a later one already is.
    void Activate();
    /// Puts the spawn object on this checkpoint's world pose.
    void SetSpawn(MySpawnpointHandler& spawn) const;

    void Describe(Fields& f) override;
    void Awake() override;

private:
    int _index = 0;
};

}  // namespace islands
