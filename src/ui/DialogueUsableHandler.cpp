/*
 * Links a talkable character to the interface through events. Enabling the object sets its
 * localized display name; Start subscribes to the conversation events for the portrait and to the
 * selection events for the interact button. Either component may be absent, and then only its own
 * part is skipped. The handlers look ManagerUI up when an event fires, so none of them holds a
 * pointer to it.
 */
#include "ui/DialogueUsableHandler.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/DialogueSystemEvents.h"
#include "platform/dialogue/Usable.h"
#include "ui/Interface3dScene.h"
#include "ui/ManagerUI.h"

namespace islands {

void DialogueUsableHandler::Describe(Fields& f) {
    f.Field("_nameKey", _nameKey);
}

// Looked up on first use and then cached; while nothing is found, each call looks again.
Usable* DialogueUsableHandler::Npc() {
    if (!_usable) _usable = GetComponent<Usable>();
    return _usable;
}

DialogueSystemEvents* DialogueUsableHandler::DialogueEvents() {
    if (!_dialogueEvents) _dialogueEvents = GetComponent<DialogueSystemEvents>();
    return _dialogueEvents;
}

void DialogueUsableHandler::OnEnable() {
    if (Usable* npc = Npc()) {
        npc->SetDisplayName(GetEngine().Service<DialogueSystem>().GetText(_nameKey));
    }
}

void DialogueUsableHandler::Start() {
    if (DialogueSystemEvents* events = DialogueEvents()) {
        // Holding the subscription in a member keeps it for as long as this component needs it;
        // the handler reads _nameKey through this.
        _started = events->ConversationStartEvent.SubscribeScoped(
            LifeToken(), [this](const Conversation&) {
                ManagerUI* ui = ManagerUI::Instance();
                if (Interface3dScene* portrait = ui ? ui->PortraitScene() : nullptr) {
                    portrait->Disable(false);
                    // The same key that gives the display name also picks the portrait's model.
                    portrait->ShowModel(_nameKey);
                }
            });
        _ended = events->ConversationEndEvent.SubscribeScoped(LifeToken(), [](const Conversation&) {
            ManagerUI* ui = ManagerUI::Instance();
            if (Interface3dScene* portrait = ui ? ui->PortraitScene() : nullptr)
                portrait->Disable(true);
        });
    }
    if (Usable* npc = Npc()) {
        _selected = npc->SelectedEvent.SubscribeScoped(LifeToken(), [] {
            if (ManagerUI* ui = ManagerUI::Instance()) ui->ShowInteractButton(true);
        });
        _deselected = npc->DeselectedEvent.SubscribeScoped(LifeToken(), [] {
            if (ManagerUI* ui = ManagerUI::Instance()) ui->ShowInteractButton(false);
        });
    }
}

ISLANDS_REGISTER_COMPONENT(DialogueUsableHandler)

}  // namespace islands
