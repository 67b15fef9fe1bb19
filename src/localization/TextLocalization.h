#pragma once

#include "platform/core/Component.h"

#include <string>

namespace islands {

class Text;

/// Fills the text widget on its object from the localization table when enabled.
class TextLocalization final : public Component {
public:
    void Describe(Fields& f) override;
    void OnEnable() override;

    void UpdateView();
    Text* TextComponent();

private:
    std::string _itemName;
    bool _isUpperCase = false;
    Text* _textUI = nullptr;
};

}  // namespace islands
