/*
 * Checks, one method per kind of screen, what currently holds the player, and presses or clicks
 * the way through. The Ad, Epilogue, Menu and Read methods return true while their screen is up,
 * even if nothing could be clicked this time, so the caller knows to wait. Read also carries state
 * between calls: it notes a running conversation and, on the first call after it ends, credits the
 * storyteller last used.
 */
#include "ScreenReader.h"

#include "ScenePaths.h"

#include "Hands.h"
#include "Survey.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "services/AdPanel.h"
#include "ui/ManagerUI.h"
#include "ui/MenuController.h"
#include "ui/PreludePanel.h"
#include "ui/Storyteller.h"

#include <algorithm>

namespace islands {

bool ScreenReader::Ad() {
    bool showing = false;
    for (const Ref<AdPanel>& ref : _survey->AdPanels()) {
        AdPanel* panel = ref.Get();
        if (!panel || !panel->IsShowing()) continue;
        showing = true;
        // The close button may not be clickable yet; until it is, the ad still counts as showing.
        Button* close = panel->CloseButton();
        if (close && close->CanBeClicked()) {
            _hands->Click(close->GetObject());
            *_activity = "closing an ad";
        } else {
            *_activity = "watching an ad";
        }
    }
    return showing;
}

bool ScreenReader::Epilogue() {
    const ManagerUI* ui = ManagerUI::Instance();
    if (!ui || !ui->IsPanelShown(UiPanel::Epilogue)) return false;
    *_activity = "reading the epilogue";
    _hands->Stand();
    return true;
}

bool ScreenReader::Menu() {
    if (!MenuController::Instance()) return false;
    *_activity = "in the menu";
    UiSystem& screen = _engine->Service<UiSystem>();
    Button* next = screen.FindButton(AutopilotPaths::MenuContinue);
    // Continue is preferred, and Play is the fallback when Continue is absent or cannot be
    // clicked.
    if (!next || !next->CanBeClicked()) next = screen.FindButton(AutopilotPaths::MenuPlay);
    if (next && next->CanBeClicked() && _hands->PanelClickDue()) _hands->Click(next->GetObject());
    return true;
}

bool ScreenReader::Read() {
    Input& input = _engine->GetInput();
    // A conversation runs: go on through it (the first choice ends a story or takes the
    // offer).
    auto& dialogue = _engine->Service<DialogueSystem>();
    if (dialogue.IsConversationActive()) {
        *_activity = "talking";
        _conversationSeen = true;
        const Key key = dialogue.CurrentLine().choices.empty() ? Key::Space : Key::Alpha1;
        // Flips the key on each call, so a press is followed by a release. Holding it down would
        // give one press and the conversation would not be tapped onward.
        input.SetKey(key, !input.GetKey(key));
        _hands->Stand();
        return true;
    }
    if (_conversationSeen) {
        // The one it went up to and pressed the use key on started it.
        Object* with = _hands->LastUsed();
        // Recorded at the end rather than the start, so a conversation still running does not
        // count as heard. Someone without a Storyteller component, such as a merchant, is not
        // recorded.
        if (with && with->GetComponent<Storyteller>()) _heard.emplace_back(with);
        // Forgotten so that a later conversation cannot be credited to this object.
        _hands->ForgetLastUsed();
        _conversationSeen = false;
    }
    // The toggling can stop with either key down, so both are released before play goes on.
    if (input.GetKey(Key::Space)) input.SetKey(Key::Space, false);
    if (input.GetKey(Key::Alpha1)) input.SetKey(Key::Alpha1, false);
    // The prelude's texts hold the controls; its button, once shown, lets the player go.
    PreludePanel* prelude = _survey->Prelude();
    if (!prelude || !prelude->IsActiveAndEnabled()) return false;
    *_activity = "reading the prelude";
    if (Button* next = prelude->ShownContinueButton()) _hands->Click(next->GetObject());
    return true;
}

bool ScreenReader::Heard(const Object& storyteller) const {
    return std::ranges::any_of(_heard, [&](const Ref<Object>& h) { return h == &storyteller; });
}

}  // namespace islands
