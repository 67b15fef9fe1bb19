#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace islands {

class Button;

/// The story's end: a text, a smaller text, then the final words in place of the epilogue,
/// and with them the credits and the way back to the menu. While it shows, the player's
/// controls are held and `_view` (a camera going round the island) shows what was built.
class EpiloguePanel final : public Component {
public:
    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBackButton();
    /// The last words are up: the story has been told.
    bool IsFinished() const;

private:
    Routine TextRoutine();

    Ref<Object> _text;
    float _textDelay = 3.0f;
    Ref<Object> _textSmall;
    float _smallTextDelay = 3.0f;
    Ref<Object> _final;
    Ref<Object> _epilogue;
    Ref<Object> _credits;
    Button* _backButton = nullptr;
    Ref<Object> _view;
    bool _listening = false;
};

}  // namespace islands
