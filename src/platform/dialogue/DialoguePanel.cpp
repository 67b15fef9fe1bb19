/*
 * Shows what the dialogue service is saying and passes the player's answers back to it. Start
 * subscribes to the service's events and wires the buttons; after that the start and end events
 * switch the root, and each shown line makes Refresh copy the texts into the widgets. Clicks and
 * the keys polled in Update end in the same Continue and Choose calls, and the panel holds no
 * dialogue state of its own.
 */
#include "platform/dialogue/DialoguePanel.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace islands {

void DialoguePanel::Describe(Fields& f) {
    f.Field("_root", _root);
    f.Field("_speakerText", _speakerText);
    f.Field("_lineText", _lineText);
    f.Field("_continueButton", _continueButton);
    f.Field("_choiceButtons", _choiceButtons);
}

void DialoguePanel::Start() {
    auto& dialogue = GetEngine().Service<DialogueSystem>();
    _started = dialogue.ConversationStartedEvent.SubscribeScoped(
        LifeToken(), [this](const Conversation&, Object*) { ShowRoot(true); });
    _ended = dialogue.ConversationEndedEvent.SubscribeScoped(
        LifeToken(), [this](const Conversation&, Object*) { ShowRoot(false); });
    _shown = dialogue.LineShownEvent.SubscribeScoped(LifeToken(), [this] { Refresh(); });
    if (_continueButton) {
        // Earlier listeners go first, so that a click advances the conversation by one line and
        // does nothing else.
        _continueButton->RemoveAllListeners();
        _continueButton->AddListener(LifeToken(),
                                     [this] { GetEngine().Service<DialogueSystem>().Continue(); });
    }
    for (std::size_t i = 0; i < _choiceButtons.size(); ++i) {
        // An empty slot is skipped but keeps its index, so button i still answers choice i.
        if (!_choiceButtons[i]) continue;
        _choiceButtons[i]->RemoveAllListeners();
        _choiceButtons[i]->AddListener(LifeToken(), [this, i] {
            GetEngine().Service<DialogueSystem>().Choose(static_cast<int>(i));
        });
    }
    // A conversation may already be running, with its events raised before this panel subscribed,
    // so the current state is fetched once.
    ShowRoot(dialogue.IsConversationActive());
    if (dialogue.IsConversationActive()) Refresh();
}

void DialoguePanel::ShowRoot(bool show) {
    if (Object* root = _root.Get()) root->SetActive(show);
}

void DialoguePanel::Refresh() {
    const DialogueSystem::ShownLine& line = GetEngine().Service<DialogueSystem>().CurrentLine();
    if (_speakerText) _speakerText->SetString(line.speaker);
    if (_lineText) _lineText->SetString(line.text);
    if (_continueButton) _continueButton->GetObject().SetActive(line.choices.empty());
    for (std::size_t i = 0; i < _choiceButtons.size(); ++i) {
        Button* button = _choiceButtons[i];
        if (!button) continue;
        // With two choices and four buttons, 0 and 1 show and 2 and 3 are hidden.
        const bool used = i < line.choices.size();
        button->GetObject().SetActive(used);
        if (used) {
            if (Text* label = button->GetObject().GetComponentInChildren<Text>(true)) {
                label->SetString(line.choices[i]);
            }
        }
    }
}

void DialoguePanel::Update() {
    auto& dialogue = GetEngine().Service<DialogueSystem>();
    if (!dialogue.IsConversationActive()) return;
    const Input& input = GetEngine().GetInput();
    const std::size_t choices = dialogue.CurrentLine().choices.size();
    if (choices == 0) {
        if (input.GetKeyDown(Key::Space) || input.GetKeyDown(Key::Return)) dialogue.Continue();
        return;
    }
    // The key for 1 picks choice 0. The cast counts up from Alpha1, so the digit keys must have
    // consecutive values in Key, and there are nine of them.
    for (std::size_t k = 0; k < choices && k < 9; ++k) {
        if (input.GetKeyDown(static_cast<Key>(static_cast<int>(Key::Alpha1) + k))) {
            dialogue.Choose(static_cast<int>(k));
            // Choose may already have shown another line; a second digit pressed in the same frame
            // must not answer that one too.
            return;
        }
    }
}

ISLANDS_REGISTER_COMPONENT(DialoguePanel)

}  // namespace islands
