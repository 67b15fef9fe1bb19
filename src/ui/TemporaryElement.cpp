/*
 * Shows a notice and counts it down in Update, or closes it early through its button. `_isActive`
 * marks a running countdown: an object switched on by other means than Show gets no countdown and
 * stays up until it is closed.
 */
#include "ui/TemporaryElement.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace islands {

void TemporaryElement::Describe(Fields& f) {
    f.Field("_showTime", _showTime);
    f.Field("_closeButton", _closeButton);
    f.Operation("Show", [this] { Show(); });
    f.Operation("OnCloseButton", [this] { OnCloseButton(); });
}

void TemporaryElement::Show() {
    _isActive = true;
    _timer = _showTime;
    GetObject().SetActive(true);
}

void TemporaryElement::OnEnable() {
    if (!_closeButton) return;
    // OnEnable runs at each showing, so the old handler is cleared first to leave only one.
    _closeButton->RemoveAllListeners();
    _closeButton->AddListener(LifeToken(), [this] { OnCloseButton(); });
}

void TemporaryElement::Update() {
    if (!_isActive) return;
    _timer -= GetEngine().GetTime().DeltaTime();
    if (_timer <= 0.0f) {
        _isActive = false;
        GetObject().SetActive(false);
    }
}

void TemporaryElement::OnCloseButton() {
    _isActive = false;
    GetObject().SetActive(false);
}

ISLANDS_REGISTER_COMPONENT(TemporaryElement)

}  // namespace islands
