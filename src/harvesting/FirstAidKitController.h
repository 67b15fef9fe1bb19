#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace islands {

class CharacterHealth;
class InventoryHandler;

/// Uses and adds the player's first-aid kits.
class FirstAidKitController final : public Component {
public:
    /// Heals to full with one kit, unless already at full health or out of kits.
    void UseAid();
    /// Adds kits up to the kit capacity and stores the count.
    void AddAids(int amount);
    CharacterHealth* Health();

    void Describe(Fields& f) override;
    /// The player's "Aid" key (or the pad's button for it) uses a kit.
    void Update() override;

private:
    Ref<InventoryHandler> _inventoryHandler;  // authored; lives elsewhere in the scene
    CharacterHealth* _health = nullptr;
};

}  // namespace islands
