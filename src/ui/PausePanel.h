#pragma once

#include "ui/SensitivityPanel.h"

namespace islands {

class Button;

/// The game scene's pause panel: sensitivity; resume, which applies it and goes on; the
/// settings of the window the game plays in; and the way back to the menu.
class PausePanel final : public SensitivityPanel {
public:
    void OnResumeButton() override;
    void OnSettingsButton();
    /// What the island holds is kept, the game runs again and the menu scene comes back.
    void OnQuitToMenuButton();

    void Describe(Fields& f) override;
    void OnEnable() override;

private:
    Button* _settingsButton = nullptr;
    Button* _quitToMenuButton = nullptr;
};

}  // namespace islands
