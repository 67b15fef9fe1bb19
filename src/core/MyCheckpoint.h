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
    /// False while its chunk waits below or rises: no one respawns there then.
    bool IsInPlace() const { return _inPlace; }
    void SetInPlace(bool inPlace);

    void Describe(Fields& f) override;
    void Awake() override;

private:
    int _index = 0;
    bool _inPlace = true;  // one on no chunk always stands
};

}  // namespace islands
