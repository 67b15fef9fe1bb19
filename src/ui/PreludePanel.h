#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace islands {

class Button;

/// The story's opening: three texts one after another, then a continue button. The player's
/// controls are held while it shows.
class PreludePanel final : public Component {
public:
    void DisablePanel();
    /// The continue button once the texts have run (for what a player sees), else null.
    Button* ShownContinueButton() const;

    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine TextRoutine();

    Ref<Object> _initialText;
    float _initialDelay = 2.0f;
    Ref<Object> _mainText;
    float _mainDelay = 3.0f;
    Ref<Object> _endText;
    float _endDelay = 2.0f;
    Button* _continueButton = nullptr;
    bool _listening = false;
};

}  // namespace islands
