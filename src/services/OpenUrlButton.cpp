/*
 * Connects the button on the same object to the platform's call for opening an authored address.
 */
#include "services/OpenUrlButton.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace islands {

void OpenUrlButton::Describe(Fields& f) {
    f.Field("_url", _url);
}

Button* OpenUrlButton::Btn() {
    if (!_btn) _btn = GetComponent<Button>();
    return _btn;
}

void OpenUrlButton::OnEnable() {
    if (Button* button = Btn()) {
        // Cleared first, so switching the object off and on leaves one listener and a click opens
        // the address once.
        button->RemoveAllListeners();
        button->AddListener(LifeToken(), [this] { OnClick(); });
    }
}

// The platform passes on only http and https addresses.
void OpenUrlButton::OnClick() {
    GetEngine().GetPlatform().OpenUrl(_url);
}

ISLANDS_REGISTER_COMPONENT(OpenUrlButton)

}  // namespace islands
