#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace islands {

class InventoryHandler;
class Text;

/// The first-aid kit count on the HUD ("1/2"); it waits until the kit handler exists.
class AidIndicator final : public Component {
public:
    void UpdateUI(int amount, int capacity);

    void Describe(Fields& f) override;
    void Update() override;

private:
    Text* _aidText = nullptr;
    Ref<InventoryHandler> _inventory;
    bool _isInit = false;
    ScopedSubscription _amountSubscription;
};

}  // namespace islands
