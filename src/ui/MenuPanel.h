#pragma once

#include "platform/core/Component.h"

namespace islands {

class Button;

/// The menu's buttons: Continue (only while the save has an island to go on with), the new
/// game (`_playButton`, which asks first when it would erase progress), the settings and Quit.
class MenuPanel final : public Component {
public:
    void OnContinueButton();
    void OnPlayButton();
    void OnSettings();
    void OnQuitButton();

    void Describe(Fields& f) override;
    void Start() override;

private:
    Button* _continueButton = nullptr;
    Button* _playButton = nullptr;
    Button* _settingsButton = nullptr;
    Button* _quitButton = nullptr;
};

}  // namespace islands
