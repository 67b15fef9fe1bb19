/*
 * Activates one of two linked objects and deactivates the other, according to the system language,
 * once at Start.
 */
#include "localization/SimpleObjectLocalization.h"

#include "localization/LocalizationManager.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"

namespace islands {

void SimpleObjectLocalization::Describe(Fields& f) {
    f.Field("_russianObject", _russianObject);
    f.Field("_defaultObject", _defaultObject);
}

void SimpleObjectLocalization::Start() {
    const bool russian = LocalizationManager::IsRussian();
    // Either reference may be unset; the other object is still switched.
    if (Object* o = _russianObject.Get()) o->SetActive(russian);
    if (Object* o = _defaultObject.Get()) o->SetActive(!russian);
}

ISLANDS_REGISTER_COMPONENT(SimpleObjectLocalization)

}  // namespace islands
