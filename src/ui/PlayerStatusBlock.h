#pragma once

#include "platform/core/Component.h"

namespace islands {

class Image;
class Text;

/// The player's own block of the HUD: a health bar with its number, and the rounds of the
/// held gun (the magazine, then what is left to load; the magazine alone for a gun that
/// never runs dry). The ammo line is hidden while no gun is held.
class PlayerStatusBlock final : public Component {
public:
    void Describe(Fields& f) override;
    void LateUpdate() override;

private:
    Object* _healthBar = nullptr;
    Image* _healthFill = nullptr;
    Text* _healthText = nullptr;
    Object* _ammo = nullptr;
    Text* _ammoText = nullptr;
};

}  // namespace islands
