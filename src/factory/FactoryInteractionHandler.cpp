/*
 * Decides what using the vehicle does: at the guide's factory step it fires the tutorial dialogue
 * with the character's object, otherwise it opens the factory panel. Without a dialogue assigned,
 * that step opens the panel too. The Interact operation skips the guide check.
 */
#include "factory/FactoryInteractionHandler.h"

#include "core/PlayerData.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/dialogue/DialogueSystemTrigger.h"
#include "platform/fps/FpsCharacter.h"
#include "ui/ManagerUI.h"

namespace islands {

void FactoryInteractionHandler::Describe(Fields& f) {
    f.Field("_tutorialDialogue", _tutorialDialogue);
    f.Operation("Interact", [this] { Interact(); });
}

void FactoryInteractionHandler::OnInteract(FpsCharacter& character) {
    if (PlayerData::GuideIndex() == TutorialGuideIndex && _tutorialDialogue) {
        _tutorialDialogue->Fire(&character.GetObject());
        return;
    }
    Interact();
}

void FactoryInteractionHandler::Interact() {
    if (ManagerUI* ui = ManagerUI::Instance()) ui->ShowFactory(true);
}

ISLANDS_REGISTER_COMPONENT(FactoryInteractionHandler)

}  // namespace islands
