#pragma once

#include "platform/core/Component.h"

namespace islands {

class Button;

/// A notice that hides itself after `_showTime` seconds of game time, or through its close
/// button. Game time stops while the game is paused, so a notice shown over a modal panel
/// waits for its close button (or for the game to run again).
class TemporaryElement final : public Component {
public:
    /// Shows the notice for its full show time, again from the start if it is already shown.
    void Show();
    void OnCloseButton();
    bool IsActive() const { return _isActive; }

    void Describe(Fields& f) override;
    void OnEnable() override;
    void Update() override;

private:
    float _showTime = 2.0f;
    Button* _closeButton = nullptr;
    bool _isActive = false;
    float _timer = 0.0f;
};

}  // namespace islands
