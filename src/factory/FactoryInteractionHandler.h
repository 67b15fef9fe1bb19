#pragma once

#include "ui/InteractionHandler.h"

namespace islands {

class DialogueSystemTrigger;

/// Using the factory vehicle opens the factory panel, except at the guide's factory step,
/// where it plays the factory's tutorial conversation instead.
class FactoryInteractionHandler final : public InteractionHandler {
public:
    /// The guide step at which using the vehicle explains it rather than opening the panel.
    static constexpr int TutorialGuideIndex = 5;

    void OnInteract(FpsCharacter& character) override;
    void Interact();

    void Describe(Fields& f) override;

private:
    DialogueSystemTrigger* _tutorialDialogue = nullptr;
};

}  // namespace islands
