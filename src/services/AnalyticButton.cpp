/*
 * Reports a configured analytics event each time the button on the same object is clicked,
 * listening only between OnEnable and OnDisable.
 */
#include "services/AnalyticButton.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "services/AnalyticManager.h"

namespace islands {

void AnalyticButton::Describe(Fields& f) {
    f.Field("_eventName", _eventName);
    f.Field("_paramName", _paramName);
    f.Field("_paramValue", _paramValue);
}

Button* AnalyticButton::Btn() {
    // Cached on first success; an object without a button is looked up again on the next call.
    if (!_btn) _btn = GetComponent<Button>();
    return _btn;
}

void AnalyticButton::OnEnable() {
    if (Button* button = Btn()) button->AddListener(LifeToken(), [this] { OnClick(); });
}

void AnalyticButton::OnDisable() {
    // Paired with OnEnable: a listener left behind would make one click report twice after the
    // component is enabled again.
    if (Button* button = Btn()) button->RemoveAllListeners();
}

void AnalyticButton::OnClick() {
    AnalyticManager* analytics = AnalyticManager::Instance();
    if (!analytics || _eventName.empty()) return;
    // The parameter name alone decides the form: without one the value is ignored, and with one
    // the value is sent even if it is empty.
    if (_paramName.empty()) {
        analytics->ReportEvent(_eventName);
    } else {
        analytics->ReportEvent(_eventName, _paramName, _paramValue);
    }
}

ISLANDS_REGISTER_COMPONENT(AnalyticButton)

}  // namespace islands
