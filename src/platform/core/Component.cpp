/*
 * Connects a component to the pools its memory comes from and to the engine that runs its hooks
 * and routines. Enabling and routine calls check _object first, because the engine pointer is null
 * until attachment. SetEnabled records the wish, while the engine's Activate and Deactivate act on
 * it.
 */
#include "platform/core/Component.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace islands {

Component::Component() : _state(std::make_unique<State>()) {}

void* Component::operator new(std::size_t size) {
    return ComponentPool::ForSize(size, alignof(std::max_align_t)).Allocate();
}

void* Component::operator new(std::size_t size, std::align_val_t align) {
    return ComponentPool::ForSize(size, static_cast<std::size_t>(align)).Allocate();
}

// Needs no size: the pool is found from the address, so memory from MakeComponent also returns to
// its own pool.
void Component::operator delete(void* memory) noexcept {
    ComponentPool::Free(memory);
}

void Component::operator delete(void* memory, std::align_val_t) noexcept {
    ComponentPool::Free(memory);
}

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return _object->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (_state->enabled == enabled) return;
    _state->enabled = enabled;
    // Unattached or destroyed components only have their flag changed.
    if (!_object || !_state->life) return;
    if (enabled) {
        GetEngine().Activate(*this);
    } else {
        GetEngine().Deactivate(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return _state->live;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Tests the object's activity, not the enabled flag, so a disabled component can still start
    // routines.
    if (!_state->life || !_object || !_object->ActiveInHierarchy()) return {};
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

// RunVirtual still calls these empty bodies for types that do not override them.
void Component::FixedUpdate() {}
void Component::Update() {}
void Component::LateUpdate() {}

}  // namespace islands
