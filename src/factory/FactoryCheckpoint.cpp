/*
 * Announces the station to the factory vehicle in Start. This is tried once: if no vehicle
 * instance exists at that moment, the station stays unregistered. Position and rotation are read
 * from the transform at each call, not stored.
 */
#include "factory/FactoryCheckpoint.h"

#include "factory/FactoryObjectController.h"
#include "factory/SplineWay.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"

namespace islands {

void FactoryCheckpoint::Describe(Fields& f) {
    f.Field("_index", _index);
    f.Field("_wayToNext", _wayToNext);
}

void FactoryCheckpoint::Start() {
    if (FactoryObjectController* vehicle = FactoryObjectController::Instance()) {
        vehicle->RegisterCheckpoint(*this);
    }
}

glm::vec3 FactoryCheckpoint::Position() const {
    return GetTransform().Position();
}

glm::quat FactoryCheckpoint::Rotation() const {
    return GetTransform().Rotation();
}

ISLANDS_REGISTER_COMPONENT(FactoryCheckpoint)

}  // namespace islands
