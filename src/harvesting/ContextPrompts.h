#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace islands {

class Text;

/// The HUD's prompts for what the player can do now, each led by its button on the device in
/// use ("R Reload" when the held gun runs low and has rounds to load, "H First aid" when hurt
/// with a kit, "Q Beam" with a charge and no beam running). Touch play shows none: its own
/// buttons are there. What the aim rests on is prompted by the tooltip.
class ContextPrompts final : public Component {
public:
    void Describe(Fields& f) override;
    void LateUpdate() override;

    /// This frame's prompts, one a line, in the player's language.
    const std::vector<std::string>& Lines() const { return _lines; }

private:
    Text* _text = nullptr;
    /// A magazine at or below this share of its size asks for a reload.
    float _reloadBelow = 0.34f;
    /// Health below this share of its maximum asks for a kit.
    float _aidBelow = 0.6f;
    std::vector<std::string> _lines;
};

}  // namespace islands
