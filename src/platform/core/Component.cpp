#include "platform/core/Component.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace islands {

Component::Component() : _life(std::make_shared<int>(0)) {}

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return _object->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_object || !_life) return;
    if (enabled) {
        GetEngine().Activate(*this);
    } else {
        GetEngine().Deactivate(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return _live;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_life || !_object || !_object->ActiveInHierarchy()) return {};
    Engine& engine = GetEngine();
    return engine.Routines().Start(std::move(routine), this, engine.GetTime().GameTime(),
                                   engine.GetTime().UnscaledTime());
}

void Component::StopRoutine(RoutineHandle handle) {
    if (_object) GetEngine().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (_object) GetEngine().Routines().StopAll(this);
}

void Component::Describe(Fields&) {}

std::string_view Component::TypeName() const {
    return ComponentRegistry::NameOf(*this);
}

void Component::FixedUpdate() {}
void Component::Update() {}
void Component::LateUpdate() {}

}  // namespace islands
