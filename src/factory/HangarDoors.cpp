/*
 * Sets the hangar doors from the stored activation flag when the scene starts, and lets content
 * play their opening through an operation. Start uses SetOpen and PlayOpenAnimation uses Animate;
 * empty door slots are skipped in both.
 */
#include "factory/HangarDoors.h"

#include "factory/FactoryObjectController.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "scene/Rotatable.h"

namespace islands {

void HangarDoors::Describe(Fields& f) {
    f.Field("_doors", _doors);
    f.Operation("PlayOpenAnimation", [this] { PlayOpenAnimation(); });
}

void HangarDoors::Start() {
    const bool open = FactoryObjectController::IsFactoryActivated();
    for (Rotatable* door : _doors) {
        if (door) door->SetOpen(open);
    }
}

void HangarDoors::PlayOpenAnimation() {
    for (Rotatable* door : _doors) {
        if (door) door->Animate(true);
    }
}

ISLANDS_REGISTER_COMPONENT(HangarDoors)

}  // namespace islands
