#include "platform/physics/PhysicsSystem.h"

#include "platform/Object.h"
#include "platform/physics/Collider.h"

#include <algorithm>

namespace islands {

PhysicsSystem::PhysicsSystem(Engine& engine) : _engine(&engine) {
    const Layers& layers = engine.GetLayers();
    for (int a = 0; a < Layers::Count; ++a) {
        for (int b = a; b < Layers::Count; ++b) {
            if (!layers.Collides(a, b)) _world.SetLayersCollide(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b), false);
        }
    }
    engine.SetPhysics(this);
}

PhysicsSystem::~PhysicsSystem() {
    for (Slot& slot : _slots) {
        if (slot.collider) slot.collider = nullptr;
    }
    _engine->SetPhysics(nullptr);
}

std::uint64_t PhysicsSystem::Register(Collider& collider) {
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    Slot& slot = _slots[index];
    slot.collider = &collider;
    slot.generation += 1;
    _live.push_back(&collider);
    return (static_cast<std::uint64_t>(slot.generation) << 32) | index;
}

void PhysicsSystem::Unregister(std::uint64_t userId) {
    const auto index = static_cast<std::uint32_t>(userId & 0xFFFFFFFFu);
    if (index >= _slots.size() || _slots[index].generation != static_cast<std::uint32_t>(userId >> 32)) return;
    Collider* collider = _slots[index].collider;
    _slots[index].collider = nullptr;
    _free.push_back(index);
    auto it = std::find(_live.begin(), _live.end(), collider);
    if (it != _live.end()) {
        *it = _live.back();
        _live.pop_back();
    }
}

Collider* PhysicsSystem::Find(std::uint64_t userId) const {
    const auto index = static_cast<std::uint32_t>(userId & 0xFFFFFFFFu);
    if (index >= _slots.size() || _slots[index].generation != static_cast<std::uint32_t>(userId >> 32)) return nullptr;
    return _slots[index].collider;
}

void PhysicsSystem::SyncTransforms() {
    for (Collider* c : _live) {
        if (!c->SyncToBody()) _rebuild.push_back(c);
    }
    // Rebuilding changes the live list, so it waits until the walk is done.
    for (Collider* c : _rebuild) c->Rebuild();
    _rebuild.clear();
}

void PhysicsSystem::Step(float fixedDeltaTime) {
    SyncTransforms();
    _world.Step(fixedDeltaTime);
    for (const ActiveBody& active : _world.ActiveBodies()) {
        if (Collider* c = Find(active.userId)) c->SyncFromBody(active.position, active.rotation);
    }
}

void PhysicsSystem::DispatchContacts(const ContactSink& sink) {
    for (const TriggerEvent& e : _world.TriggerEvents()) {
        Collider* trigger = Find(e.triggerUserId);
        Collider* other = Find(e.otherUserId);
        if (!trigger || !other) continue;
        const auto kind = e.kind == TriggerEventKind::Enter  ? Contact::Enter
                          : e.kind == TriggerEventKind::Stay ? Contact::Stay
                                                             : Contact::Exit;
        // Contacts of one step may destroy colliders met later in the list.
        std::weak_ptr<const void> otherLife = other->LifeToken();
        std::weak_ptr<const void> triggerLife = trigger->LifeToken();
        if (otherLife.expired() || triggerLife.expired()) continue;
        sink(trigger->GetObject(), other->GetObject(), kind);
    }
}

}  // namespace islands
