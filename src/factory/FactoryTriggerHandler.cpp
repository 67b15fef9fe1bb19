/*
 * Offers content an OnTrigger operation that advances the vehicle and then switches off a list of
 * objects.
 */
#include "factory/FactoryTriggerHandler.h"

#include "factory/FactoryObjectController.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"

namespace islands {

void FactoryTriggerHandler::Describe(Fields& f) {
    f.Field("_objectsToDisable", _objectsToDisable);
    f.Operation("OnTrigger", [this] { OnTrigger(); });
}

void FactoryTriggerHandler::OnTrigger() {
    // The same limit as the controller's own trigger: a stored 5 still leads to 6, and 6 stays.
    // The objects below are disabled either way.
    if (FactoryObjectController::LastCheckpointIndex() <= 5) {
        if (FactoryObjectController* vehicle = FactoryObjectController::Instance()) {
            vehicle->MoveToNextCheckpoint();
        }
    }
    for (const Ref<Object>& object : _objectsToDisable) {
        if (Object* o = object.Get()) o->SetActive(false);
    }
}

ISLANDS_REGISTER_COMPONENT(FactoryTriggerHandler)

}  // namespace islands
