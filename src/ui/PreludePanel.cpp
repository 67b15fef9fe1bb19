/*
 * Runs the opening texts on a timed routine that starts over at each enabling, and holds the
 * player's controls from OnEnable to OnDisable. DisablePanel only deactivates the object; the
 * controls come back through OnDisable, so hiding the panel by other means frees them too.
 */
#include "ui/PreludePanel.h"

#include "core/GameController.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"

namespace islands {

namespace {
void Show(const Ref<Object>& object, bool show) {
    // A reference that resolves to nothing is skipped, so a text missing from content leaves only
    // its delay.
    if (Object* o = object.Get()) o->SetActive(show);
}
}  // namespace

void PreludePanel::Describe(Fields& f) {
    f.Field("_initialText", _initialText);
    f.Field("_initialDelay", _initialDelay);
    f.Field("_mainText", _mainText);
    f.Field("_mainDelay", _mainDelay);
    f.Field("_endText", _endText);
    f.Field("_endDelay", _endDelay);
    f.Field("_continueButton", _continueButton);
    f.Operation("DisablePanel", [this] { DisablePanel(); });
}

void PreludePanel::OnEnable() {
    // A routine left from an earlier showing would otherwise reveal texts in the middle of this
    // one.
    StopAllRoutines();
    Show(_initialText, false);
    Show(_mainText, false);
    Show(_endText, false);
    if (GameController* controller = GameController::Instance()) controller->DisableControls(true);
    StartRoutine(TextRoutine());
    if (_continueButton && !_listening) {
        // Once: the panel is enabled again at every showing, and the button keeps its
        // authored actions (the guide's step completes on it).
        _continueButton->AddListener(LifeToken(), [this] { DisablePanel(); });
        _listening = true;
    }
}

Routine PreludePanel::TextRoutine() {
    Show(_initialText, true);
    co_await Wait::Seconds(_initialDelay);
    Show(_mainText, true);
    co_await Wait::Seconds(_mainDelay);
    Show(_endText, true);
    co_await Wait::Seconds(_endDelay);
    // With the default delays this comes 2 + 3 + 2 = 7 seconds after the panel is enabled.
    if (_continueButton) _continueButton->GetObject().SetActive(true);
}

void PreludePanel::DisablePanel() {
    GetObject().SetActive(false);
}

Button* PreludePanel::ShownContinueButton() const {
    // Null both for a missing button and for one that cannot be clicked yet.
    return _continueButton && _continueButton->CanBeClicked() ? _continueButton : nullptr;
}

void PreludePanel::OnDisable() {
    if (GameController* controller = GameController::Instance()) controller->DisableControls(false);
}

ISLANDS_REGISTER_COMPONENT(PreludePanel)

}  // namespace islands
