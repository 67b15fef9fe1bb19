/*
 * Places an object at one of two authored local positions, at once or by an eased slide that runs
 * as a routine. Each slide starts from the object's current position, so interrupting one causes
 * no jump.
 */
#include "scene/Movable.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

#include <algorithm>

namespace islands {

void Movable::Describe(Fields& f) {
    f.Field("_animDuration", _animDuration);
    f.Field("_ease", _ease);
    f.Field("_starPosLocal", _starPosLocal);
    f.Field("_endPosLocal", _endPosLocal);
    f.OperationBool("SetPosition", [this](bool start) { SetPosition(start); });
    f.OperationBool("Move", [this](bool start) { Move(start); });
}

void Movable::SetPosition(bool start) {
    GetTransform().SetLocalPosition(start ? _starPosLocal : _endPosLocal);
}

void Movable::Move(bool start) {
    // Without this, two slides would write the position in the same frames.
    StopAllRoutines();
    StartRoutine(MoveRoutine(start ? _starPosLocal : _endPosLocal));
}

Routine Movable::MoveRoutine(glm::vec3 target) {
    const glm::vec3 origin = GetTransform().LocalPosition();
    float timer = _animDuration;
    while (timer > 0.0f) {
        // With a 1 s duration, 0.25 s frames and an ease that returns its input, f runs 0, 0.25,
        // 0.5, 0.75. The clamp keeps an overshooting ease between the two ends.
        const float f = std::clamp(_ease.Evaluate(1.0f - timer / _animDuration), 0.0f, 1.0f);
        GetTransform().SetLocalPosition(glm::mix(origin, target, f));
        timer -= GetEngine().GetTime().DeltaTime();
        co_await Wait::EndOfFrame();
    }
    // The loop leaves before f reaches 1, so the exact target is set here; a duration of zero or
    // less comes straight here.
    GetTransform().SetLocalPosition(target);
}

ISLANDS_REGISTER_COMPONENT(Movable)

}  // namespace islands
