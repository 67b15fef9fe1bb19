#pragma once

#include "platform/core/Component.h"

namespace islands {

/// An item the local player holds from the start: at start it joins the player's inventory
/// in its quick slot, and is taken in hand if asked.
class StartingItem final : public Component {
public:
    void Describe(Fields& f) override;
    void Start() override;

private:
    bool _selectOnStart = false;
};

}  // namespace islands
