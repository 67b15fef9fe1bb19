#pragma once

#include "platform/core/Component.h"

namespace islands {

class FpsCharacter;

/// Quick-slot keys on the character: the number keys in keyboard order (1 to 9, then 0) select
/// slots 0 to 9, and the wheel steps through the slots that hold an item (away from the player:
/// the previous one, unless inverted). Only while the character is alive and has the focus.
class QuickSlotInput final : public Component {
public:
    void Describe(Fields& f) override;
    void Awake() override;
    void Update() override;

private:
    FpsCharacter* _character = nullptr;
    bool _scrollSelects = true;
    bool _invertScroll = false;
};

}  // namespace islands
