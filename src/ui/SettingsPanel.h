#pragma once

#include "ui/SensitivityPanel.h"

namespace islands {

/// The menu's settings panel: sensitivity, and a button that closes it.
class SettingsPanel final : public SensitivityPanel {
public:
    void OnResumeButton() override;
};

}  // namespace islands
