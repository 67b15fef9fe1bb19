#pragma once

#include "ui/SensitivityPanel.h"

namespace islands {

/// The game scene's pause panel: sensitivity, and resume, which applies it and goes on.
class PausePanel final : public SensitivityPanel {
public:
    void OnResumeButton() override;
};

}  // namespace islands
