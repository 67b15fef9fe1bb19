/*
 * Plays the closing sequence whenever the panel is enabled. OnEnable hides the later parts, turns
 * on the view, holds the player's controls and starts TextRoutine, which reveals the parts one
 * after another. OnDisable turns the view off and gives the controls back, so the two must stay
 * paired.
 */
#include "ui/EpiloguePanel.h"

#include "core/GameController.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"

namespace islands {

namespace {
// An empty reference is skipped, so a part left unset in content does not stop the sequence.
void Show(const Ref<Object>& object, bool show) {
    if (Object* o = object.Get()) o->SetActive(show);
}
}  // namespace

void EpiloguePanel::Describe(Fields& f) {
    f.Field("_text", _text);
    f.Field("_textDelay", _textDelay);
    f.Field("_textSmall", _textSmall);
    f.Field("_smallTextDelay", _smallTextDelay);
    f.Field("_final", _final);
    f.Field("_epilogue", _epilogue);
    f.Field("_credits", _credits);
    f.Field("_backButton", _backButton);
    f.Field("_view", _view);
    f.Operation("OnBackButton", [this] { OnBackButton(); });
}

void EpiloguePanel::OnEnable() {
    // Stops a sequence from an earlier enable, whose remaining steps would otherwise reveal parts
    // too soon.
    StopAllRoutines();
    Show(_text, false);
    Show(_textSmall, false);
    Show(_final, false);
    Show(_credits, false);
    if (_backButton) _backButton->GetObject().SetActive(false);
    // The listener is added once; adding it on every enable would run OnBackButton several times
    // for one press.
    if (_backButton && !_listening) {
        _backButton->AddListener(LifeToken(), [this] { OnBackButton(); });
        _listening = true;
    }
    Show(_view, true);
    if (GameController* controller = GameController::Instance()) controller->DisableControls(true);
    StartRoutine(TextRoutine());
}

void EpiloguePanel::OnDisable() {
    Show(_view, false);
    if (GameController* controller = GameController::Instance()) controller->DisableControls(false);
}

void EpiloguePanel::OnBackButton() {
    GetEngine().LoadScene("Menu");
}

// Reads the state TextRoutine leaves behind: _final is hidden on enable and shown only after both
// delays.
bool EpiloguePanel::IsFinished() const {
    const Object* last = _final.Get();
    return IsActiveAndEnabled() && last && last->ActiveSelf();
}

// With the default delays the small text comes at 3 seconds, and the final words, credits and back
// button at 6.
Routine EpiloguePanel::TextRoutine() {
    Show(_text, true);
    co_await Wait::Seconds(_textDelay);
    Show(_textSmall, true);
    co_await Wait::Seconds(_smallTextDelay);
    Show(_final, true);
    Show(_epilogue, false);
    Show(_credits, true);
    if (_backButton) _backButton->GetObject().SetActive(true);
}

ISLANDS_REGISTER_COMPONENT(EpiloguePanel)

}  // namespace islands
