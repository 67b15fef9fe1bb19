#pragma once

#include "platform/core/Component.h"

namespace islands {

/// Marks where the game mode places the player character: this object's world pose.
class SpawnPoint final : public Component {};

}  // namespace islands
