/*
 * Runs one conversation at a time and publishes the line being spoken. StartConversation records
 * the conversation and its actor, takes the input focus, tells the listeners and shows the first
 * line; Continue and Choose find the current line by _lineId and go on to Show or
 * StopConversation. Show fills _shown before it raises LineShownEvent, so listeners can read the
 * new line from inside the event.
 */
#include "platform/dialogue/DialogueSystem.h"

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/dialogue/Conversation.h"
#include "platform/dialogue/DialogueSystemEvents.h"
#include "platform/dialogue/Usable.h"
#include "platform/fps/InputFocus.h"

#include <utility>

namespace islands {

DialogueSystem::DialogueSystem(Engine& engine) : _engine(engine) {}

DialogueSystem::~DialogueSystem() = default;

// The name must match exactly; a language outside the table falls back to English.
std::string DialogueSystem::LanguageCode(const std::string& systemLanguage) {
    static const std::pair<const char*, const char*> table[] = {
        {"English", "en"}, {"Russian", "ru"}, {"German", "de"},     {"French", "fr"},
        {"Spanish", "es"}, {"Italian", "it"}, {"Portuguese", "pt"}, {"Ukrainian", "uk"},
        {"Polish", "pl"},  {"Turkish", "tr"}, {"Chinese", "zh"},    {"Japanese", "ja"},
        {"Korean", "ko"},  {"Dutch", "nl"},   {"Czech", "cs"},      {"Belarusian", "be"},
        {"Arabic", "ar"},
    };
    for (const auto& [name, code] : table) {
        if (systemLanguage == name) return code;
    }
    return "en";
}

// Without a text source the name itself is shown.
std::string DialogueSystem::GetText(const std::string& name) const {
    return _textSource ? _textSource(name) : name;
}

// The actor's own display name wins when the speaker is that actor's object name, and it is
// returned as it stands, without GetText. An empty one, or another speaker, goes through GetText.
std::string DialogueSystem::DisplayName(const std::string& speaker) const {
    if (Object* actor = _actor.Get()) {
        if (actor->Name() == speaker) {
            if (const Usable* usable = actor->GetComponent<Usable>()) {
                if (!usable->DisplayName().empty()) return usable->DisplayName();
            }
        }
    }
    return GetText(speaker);
}

bool DialogueSystem::StartConversation(const Conversation& conversation, Object* actor,
                                       Object* conversant) {
    (void)conversant;
    // Tested before anything changes, so a conversation without lines does not interrupt a running
    // one.
    const Conversation::Line* first = conversation.FirstLine();
    if (!first) {
        Log::Error("Conversation '{}' has no lines.", conversation.Name());
        return false;
    }
    // Ending the old one pops its focus while _focus still refers to it; the Push below overwrites
    // that.
    if (_conversation) StopConversation();
    // Only the address is kept, so the conversation must outlive its run.
    _conversation = &conversation;
    _actor = actor;
    _focus = _engine.Service<InputFocus>().Push("Dialogue");
    if (actor) {
        if (auto* events = actor->GetComponent<DialogueSystemEvents>()) {
            events->OnConversationStart(conversation);
        }
    }
    ConversationStartedEvent.Raise(conversation, actor);
    // A start handler may have ended it again.
    if (_conversation == &conversation) Show(first->id);
    return true;
}

void DialogueSystem::StopConversation() {
    // Cleared first, so a handler below that calls StopConversation again returns at the next test
    // instead of raising the end twice.
    const Conversation* ended = std::exchange(_conversation, nullptr);
    if (!ended) return;
    // Fetched before the reset, because the handlers are still told whose conversation ended.
    Object* actor = _actor.Get();
    _actor.Reset();
    _lineId.clear();
    _shown = {};
    _engine.Service<InputFocus>().Pop(_focus);
    if (actor) {
        if (auto* events = actor->GetComponent<DialogueSystemEvents>()) {
            events->OnConversationEnd(*ended);
        }
    }
    ConversationEndedEvent.Raise(*ended, actor);
}

// Needs a running conversation, which the callers have checked. An id that is not found ends it,
// so the player is not left holding the input focus on a stale line.
void DialogueSystem::Show(const std::string& lineId) {
    const Conversation::Line* line = _conversation->FindLine(lineId);
    if (!line) {
        StopConversation();
        return;
    }
    _lineId = lineId;
    _shown.speaker = DisplayName(line->speaker);
    _shown.text = GetText(line->text);
    _shown.choices.clear();
    for (const Conversation::Choice& choice : line->choices) {
        _shown.choices.push_back(GetText(choice.text));
    }
    LineShownEvent.Raise();
}

void DialogueSystem::Continue() {
    if (!_conversation) return;
    const Conversation::Line* line = _conversation->FindLine(_lineId);
    // A line with choices ignores Continue: only Choose leads on from it.
    if (!line || !line->choices.empty()) return;
    if (line->next.empty()) {
        StopConversation();
    } else {
        Show(line->next);
    }
}

void DialogueSystem::Choose(int index) {
    if (!_conversation) return;
    const Conversation::Line* line = _conversation->FindLine(_lineId);
    // With two choices, -1 and 2 are ignored and the line stays.
    if (!line || index < 0 || index >= static_cast<int>(line->choices.size())) return;
    const std::string& next = line->choices[index].next;
    if (next.empty()) {
        StopConversation();
    } else {
        Show(next);
    }
}

}  // namespace islands
