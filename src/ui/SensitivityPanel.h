#pragma once

#include "platform/core/Component.h"

namespace islands {

class Button;
class Slider;

/// A panel with the look-sensitivity slider and a resume button: the slider shows the stored
/// sensitivity and stores what the player sets (clamped by the progress store).
class SensitivityPanel : public Component {
public:
    void UpdateUI();
    void OnSenseChanged(float sense);
    virtual void OnResumeButton() = 0;

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Slider* _senseSlider = nullptr;
    Button* _resumeButton = nullptr;
};

}  // namespace islands
