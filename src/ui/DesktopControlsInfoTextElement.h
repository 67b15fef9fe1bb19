#pragma once

#include "platform/core/Component.h"

#include <string>

namespace islands {

class Text;

/// A control hint such as "E: Interact": keeps the authored label up to its divider (the
/// key) and puts the action's name in the player's language behind it.
class DesktopControlsInfoTextElement final : public Component {
public:
    void Describe(Fields& f) override;
    void OnEnable() override;

    Text* TextComponent();

private:
    std::string _itemName;
    std::string _divider = ":";
    bool _addSpace = true;
    Text* _text = nullptr;
};

}  // namespace islands
