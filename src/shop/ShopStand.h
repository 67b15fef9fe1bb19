#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace islands {

// A stall in the world where the player opens the shop: using its interactive object
// (the use key while aiming at it) opens the panel.
class ShopStand final : public Component {
public:
    void Describe(Fields& f) override;
    void Start() override;
    void Open();

private:
    ScopedSubscription _used;
};

}  // namespace islands
