/*
 * Ties a slider and a resume button to the stored look sensitivity. OnEnable attaches the
 * listeners and then loads the stored value into the slider; a move of the slider is written back
 * through OnSenseChanged. What resuming does is left to the derived class.
 */
#include "ui/SensitivityPanel.h"

#include "core/PlayerData.h"
#include "platform/content/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace islands {

void SensitivityPanel::Describe(Fields& f) {
    f.Field("_senseSlider", _senseSlider);
    f.Field("_resumeButton", _resumeButton);
}

void SensitivityPanel::OnEnable() {
    if (_senseSlider) {
        _senseSlider->AddValueChangedListener(LifeToken(),
                                              [this](float sense) { OnSenseChanged(sense); });
    }
    if (_resumeButton) {
        // Enabled again and again as the panel opens: one handler, not one per opening.
        _resumeButton->RemoveAllListeners();
        _resumeButton->AddListener(LifeToken(), [this] { OnResumeButton(); });
    }
    UpdateUI();
}

void SensitivityPanel::OnDisable() {
    // Pairs with OnEnable, which adds a slider listener at each opening without clearing the
    // earlier ones.
    if (_senseSlider) _senseSlider->RemoveAllValueChangedListeners();
}

void SensitivityPanel::UpdateUI() {
    if (_senseSlider) _senseSlider->SetValue(PlayerData::SenseRatio());
}

void SensitivityPanel::OnSenseChanged(float sense) {
    PlayerData::SetSenseRatio(sense);
}

}  // namespace islands
