#pragma once

#include "platform/core/Component.h"

namespace islands {

class Text;

/// The HUD's tooltip: the name and the action of what the player's aim rests on (someone to
/// talk to, a chest, the sign, the factory), hidden while it rests on nothing. The action is
/// led by the button that does it on the device the player last used ("E Talk", "X Talk"); on
/// touch by none, the touch button being the prompt.
class InteractionTooltip final : public Component {
public:
    void Describe(Fields& f) override;
    // After the player's reach has found this frame's target.
    void LateUpdate() override;

private:
    Object* _view = nullptr;
    Text* _nameText = nullptr;
    Text* _actionText = nullptr;
};

}  // namespace islands
