#pragma once

#include "platform/core/Component.h"

namespace islands {

class Button;

/// The menu's play and settings buttons.
class MenuPanel final : public Component {
public:
    void OnPlayButton();
    void OnSettings();

    void Describe(Fields& f) override;
    void Start() override;

private:
    Button* _playButton = nullptr;
    Button* _settingsButton = nullptr;
};

}  // namespace islands
