/*
 * Turns an authored cause into a StartConversation() call on the dialogue service, with this
 * component's object as the actor. Start() binds the use event and OnTriggerEnter() filters bodies
 * by tag; both end in Fire(), as does the content operation, so the checks for a disabled trigger
 * and a missing conversation sit in one place.
 */
#include "platform/dialogue/DialogueSystemTrigger.h"

#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/dialogue/Conversation.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/InteractiveObject.h"

namespace islands {

void DialogueSystemTrigger::Describe(Fields& f) {
    f.Field("_conversation", _conversation);
    f.Field("_trigger", _trigger);
    f.Field("_tag", _tag);
    // A word outside these three matches no comparison below, so the conversation would start only
    // through a direct Fire().
    if (f.GetMode() == Fields::Mode::Read && _trigger != "OnUse" && _trigger != "OnTriggerEnter" &&
        _trigger != "Fired") {
        f.Report("_trigger", "expected \"OnUse\", \"OnTriggerEnter\" or \"Fired\"");
    }
    f.Operation("Fire", [this] { Fire(); });
}

void DialogueSystemTrigger::Start() {
    if (_trigger != "OnUse") return;
    if (auto* interactive = GetComponent<InteractiveObject>()) {
        _used = interactive->UsedEvent.SubscribeScoped(
            LifeToken(), [this](FpsCharacter& character) { Fire(&character.GetObject()); });
    }
}

void DialogueSystemTrigger::OnTriggerEnter(Object& other) {
    if (_trigger == "OnTriggerEnter" && other.Tag() == _tag) Fire(&other);
}

// Does not look at _trigger, so a direct call works whatever cause was authored. False can also
// come from StartConversation(), for a conversation without lines.
bool DialogueSystemTrigger::Fire(Object* conversant) {
    if (!IsActiveAndEnabled()) return false;
    if (!_conversation) {
        Log::Error("Dialogue trigger on '{}' has no conversation.", GetObject().Path());
        return false;
    }
    return GetEngine().Service<DialogueSystem>().StartConversation(*_conversation, &GetObject(),
                                                                   conversant);
}

ISLANDS_REGISTER_COMPONENT(DialogueSystemTrigger)

}  // namespace islands
