#pragma once

#include "platform/content/ActionCall.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace islands {

class Button;

/// The factory's screen: an activation overlay until the factory runs, then the recipe
/// blocks. Activation is stored only when the player leaves through the back button after
/// pressing activate in the same visit; `_onActivated` then runs (the hangar's doors open
/// as the vehicle sets out).
class FactoryPanel final : public Component {
public:
    void OnActivateButton();
    void OnBackButton();
    bool IsNowActivated() const { return _isNowActivated; }

    void Describe(Fields& f) override;
    void Awake() override;
    void OnEnable() override;

private:
    Ref<Object> _panelActivate;
    Button* _activateButton = nullptr;
    Button* _backButton = nullptr;
    std::vector<ActionCall> _onActivated;
    bool _isNowActivated = false;
};

}  // namespace islands
