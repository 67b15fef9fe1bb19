#pragma once

#include "platform/core/Component.h"
#include "platform/fps/InputFocus.h"

#include <string>

namespace islands {

/// Takes the player's input focus while enabled: put it on a menu or panel, and the character's
/// controls stand still while the panel shows and come back when it hides.
class InputContext final : public Component {
public:
    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Whether this context is on the stack and on top.
    bool HasFocus() const;

private:
    std::string _name;
    InputFocus::ContextId _context = InputFocus::Character;
    bool _pushed = false;
};

}  // namespace islands
