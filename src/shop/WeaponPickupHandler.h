#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "shop/ShopUpgradeItem.h"

namespace islands {

class FpsCharacter;
class InteractiveObject;

// A weapon lying in the world: using it grants the weapon (its first rank, or one rank more
// when already owned) and takes the pickup away. A weapon at its highest rank is not taken
// and nothing changes. A pickup whose weapon is owned when the scene starts is gone: it was
// taken (or the weapon bought) in an earlier run, and must not hand out a free rank on every
// restart.
class WeaponPickupHandler final : public Component {
public:
    void Describe(Fields& f) override;
    void Start() override;

    void OnPickup(FpsCharacter& character);
    void OnCursorExit();
    void OnCursorEnter();
    InteractiveObject* Pickup();

private:
    ShopUpgradeItem _weapon = ShopUpgradeItem::Pistol;
    InteractiveObject* _pickup = nullptr;
    ScopedSubscription _used;
    ScopedSubscription _enter;
    ScopedSubscription _exit;
};

}  // namespace islands
