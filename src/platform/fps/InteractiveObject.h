#pragma once

#include "platform/content/ActionCall.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <string>
#include <vector>

namespace islands {

class FpsCharacter;

/// Something the player can aim at and use (a chest, a pickup, a character to talk to): a
/// tooltip, cursor enter and exit notifications from the character's Interactor, and use,
/// which raises UsedEvent and then runs the authored actions. A disabled or inactive one is
/// neither aimed at nor used.
class InteractiveObject final : public Component {
public:
    void Describe(Fields& f) override;

    const std::string& TooltipName() const { return _tooltipName; }
    void SetTooltipName(std::string name) { _tooltipName = std::move(name); }
    const std::string& TooltipAction() const { return _tooltipAction; }
    void SetTooltipAction(std::string action) { _tooltipAction = std::move(action); }

    /// Raises UsedEvent, then runs the authored actions; false (nothing happens) while it is
    /// disabled or inactive.
    bool Use(FpsCharacter& character);

    /// Whether a character's aim rests on it.
    bool IsUnderCursor() const { return _underCursor; }
    /// Called by the Interactor as the aim arrives and leaves; each raises its event once.
    void CursorEnter();
    void CursorExit();

    Event<FpsCharacter&> UsedEvent;
    Event<> CursorEnterEvent;
    Event<> CursorExitEvent;

private:
    std::string _tooltipName;
    std::string _tooltipAction;
    std::vector<ActionCall> _usedActions;
    bool _underCursor = false;
};

}  // namespace islands
