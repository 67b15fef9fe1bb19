#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace islands {

class Conversation;
class Engine;
class Object;

/// The dialogue system (an engine service): the language its texts are shown in, and the one
/// conversation that runs at a time. While a conversation runs the player's own controls are
/// held (it takes the input focus). A line shows its speaker's display name and its text,
/// both looked up through the text source the game sets (its localization), and either
/// goes on to the next line or offers choices.
class DialogueSystem {
public:
    /// What the panel shows of the current line.
    struct ShownLine {
        std::string speaker;  // the speaker's display name
        std::string text;
        std::vector<std::string> choices;  // empty: Continue() goes on
    };
    using TextSource = std::function<std::string(const std::string& name)>;

    explicit DialogueSystem(Engine& engine);
    ~DialogueSystem();
    DialogueSystem(const DialogueSystem&) = delete;
    DialogueSystem& operator=(const DialogueSystem&) = delete;

    const std::string& Language() const { return _language; }
    void SetLanguage(std::string code) { _language = std::move(code); }
    /// The language code for a system language name: "English" → "en", "Russian" → "ru";
    /// unknown languages give "en".
    static std::string LanguageCode(const std::string& systemLanguage);

    /// How localization names become texts; by default a name is shown as it stands.
    void SetTextSource(TextSource source) { _textSource = std::move(source); }
    std::string GetText(const std::string& name) const;

    /// Starts `conversation` between `actor` (the character spoken to, whose dialogue events
    /// hear its start and end) and `conversant` (the player, may be null). A conversation
    /// already running is ended first. False when the conversation has no lines.
    bool StartConversation(const Conversation& conversation, Object* actor,
                           Object* conversant = nullptr);
    /// Ends the running conversation (its end events run).
    void StopConversation();
    bool IsConversationActive() const { return _conversation != nullptr; }
    const Conversation* CurrentConversation() const { return _conversation; }
    Object* CurrentActor() const { return _actor.Get(); }
    const ShownLine& CurrentLine() const { return _shown; }

    /// Goes on from a line without choices; a line that leads nowhere ends the conversation.
    void Continue();
    /// Takes choice `index` of the current line (0-based); out of range is ignored.
    void Choose(int index);

    /// The display name a speaker is shown with: the actor's usable name when the speaker is
    /// the actor, else the speaker's name looked up as text.
    std::string DisplayName(const std::string& speaker) const;

    Event<const Conversation&, Object*> ConversationStartedEvent;
    Event<const Conversation&, Object*> ConversationEndedEvent;
    /// A new line is shown (also the first).
    Event<> LineShownEvent;

private:
    void Show(const std::string& lineId);

    Engine& _engine;
    std::string _language = "en";
    TextSource _textSource;
    const Conversation* _conversation = nullptr;
    Ref<Object> _actor;
    std::string _lineId;
    ShownLine _shown;
    std::uint32_t _focus = 0;
};

}  // namespace islands
