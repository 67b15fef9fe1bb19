#pragma once

#include "platform/core/Component.h"

namespace islands {

class Image;
class Sprite;
class Text;

// One line of the loot block: an icon and "+count".
class LootItemUI final : public Component {
public:
    void Show(const Sprite* icon, int amount);
    void Hide();

    void Describe(Fields& f) override;

private:
    Image* _iconImage = nullptr;
    Text* _countText = nullptr;
};

}  // namespace islands
