#pragma once

#include "platform/core/Component.h"

namespace islands {

class Button;
class Text;

/// The menu's notice that old progress was reset, with the money the player got for it.
class WipePanel final : public Component {
public:
    void Show(int reward);
    void OnCloseButton();

    void Describe(Fields& f) override;
    void Awake() override;

private:
    Button* _closeButton = nullptr;
    Text* _rewardText = nullptr;
};

}  // namespace islands
