/*
 * Looks up two table keys when the component is enabled and hands the texts to the
 * InteractiveObject on the same object. Each later enable repeats the lookup and sets both texts
 * again.
 */
#include "localization/InteractiveLocalizationHandler.h"

#include "localization/LocalizationManager.h"
#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/fps/InteractiveObject.h"

namespace islands {

void InteractiveLocalizationHandler::Describe(Fields& f) {
    f.Field("_tooltipNameKey", _tooltipNameKey);
    f.Field("_tooltipActionKey", _tooltipActionKey);
}

// Keeps the component once it is found. A failed search is not remembered, so the next call
// searches again, and callers must handle null.
InteractiveObject* InteractiveLocalizationHandler::IntObject() {
    if (!_intObject) _intObject = GetComponent<InteractiveObject>();
    return _intObject;
}

void InteractiveLocalizationHandler::OnEnable() {
    InteractiveObject* object = IntObject();
    if (!object) {
        Log::Error("InteractiveLocalizationHandler on '{}' has no InteractiveObject.",
                   GetObject().Path());
        return;
    }
    object->SetTooltipName(LocalizationManager::GetText(_tooltipNameKey));
    // The tooltip puts the button of the device in use before it.
    object->SetTooltipAction(LocalizationManager::GetText(_tooltipActionKey));
}

ISLANDS_REGISTER_COMPONENT(InteractiveLocalizationHandler)

}  // namespace islands
