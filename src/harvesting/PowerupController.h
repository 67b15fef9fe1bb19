#pragma once

#include "platform/Component.h"

namespace islands {

/// The player's timed power-up of the vacuum beam. Its state arrives with the beam itself;
/// for now it is only the place the rest of the game reaches it through.
class PowerupController final : public Component {
public:
    bool IsBeamActive() const { return _isBeamActive; }

private:
    bool _isBeamActive = false;
};

}  // namespace islands
