#pragma once

#include "platform/core/Component.h"
#include "shop/ShopButtonUpgradeData.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>

namespace islands {

class Button;
class Image;
class ShopPanel;
class Sprite;
class Text;

// One entry of the shop: selects itself in the panel when clicked, and shows a lock with the
// level needed while its item is not owned and its first rank needs a higher level.
class ShopItemButton final : public Component {
public:
    void Init(ShopPanel& root);
    void OnClick();
    void SetSelected(bool selected);
    bool CompareItemType(ShopItemButtonType type) const { return type == _itemType; }
    void UpdateUI();

    Button* Btn();
    // Made by Init; none before.
    const ShopButtonUpgradeData* ButtonData() const {
        return _buttonUpgradeData ? &*_buttonUpgradeData : nullptr;
    }
    ShopItemButtonType ItemType() const { return _itemType; }

    void Describe(Fields& f) override;

private:
    const Sprite* _icon = nullptr;
    std::string _levelString = "Level";
    ShopItemButtonType _itemType = ShopItemButtonType::Vacuum;
    Image* _backgroundImage = nullptr;
    Image* _itemImage = nullptr;
    glm::vec4 _backSelectedColor{0.9f, 0.75f, 0.3f, 1.0f};
    glm::vec4 _backColor{0.25f, 0.25f, 0.3f, 1.0f};
    const Sprite* _itemAvailableIcon = nullptr;
    const Sprite* _itemLockedIcon = nullptr;
    Object* _lockedBlock = nullptr;
    Text* _requiredLevelText = nullptr;

    Button* _btn = nullptr;
    ShopPanel* _root = nullptr;
    std::optional<ShopButtonUpgradeData> _buttonUpgradeData;
};

}  // namespace islands
