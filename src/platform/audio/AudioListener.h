#pragma once

#include "platform/core/Component.h"

namespace islands {

/// The ears of the game, usually on the player's camera: 3D sources fade with their distance
/// to it. With several enabled listeners the one enabled last hears; with none, 3D sources
/// are silent and 2D ones play on.
class AudioListener final : public Component {
private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace islands
