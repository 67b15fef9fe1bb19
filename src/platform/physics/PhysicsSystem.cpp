/*
 * Keeps colliders and the physics world in step. Colliders are registered under ids made of a slot
 * index and a generation, which the world hands back in poses and events, so a late event cannot
 * reach a collider that took over the slot. Moved colliders wait in a list that is pushed before
 * the world steps; simulated poses are then copied back, and DispatchContacts passes on the
 * trigger events.
 */
#include "platform/physics/PhysicsSystem.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

#include <algorithm>

namespace islands {

PhysicsSystem::PhysicsSystem(Engine& engine) : _engine(&engine) {
    const Layers& layers = engine.GetLayers();
    for (int a = 0; a < Layers::Count; ++a) {
        // Starting at a visits a pair of layers once, including a layer with itself. Only pairs
        // that must not collide are reported.
        for (int b = a; b < Layers::Count; ++b) {
            if (!layers.Collides(a, b))
                _world.SetLayersCollide(static_cast<std::uint32_t>(a),
                                        static_cast<std::uint32_t>(b), false);
        }
    }
    engine.SetPhysics(this);
}

PhysicsSystem::~PhysicsSystem() {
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
    // The generation rises on registration, so a first use gives 1. The second use of slot 3
    // yields generation 2 in the high 32 bits and 3 in the low ones.
    slot.generation += 1;
    return (static_cast<std::uint64_t>(slot.generation) << 32) | index;
}

void PhysicsSystem::Unregister(std::uint64_t userId) {
    const auto index = static_cast<std::uint32_t>(userId & 0xFFFFFFFFu);
    // An id from an earlier use of the slot is ignored, so it cannot remove the present owner.
    if (index >= _slots.size() ||
        _slots[index].generation != static_cast<std::uint32_t>(userId >> 32))
        return;
    _slots[index].collider = nullptr;
    _free.push_back(index);
}

Collider* PhysicsSystem::Find(std::uint64_t userId) const {
    const auto index = static_cast<std::uint32_t>(userId & 0xFFFFFFFFu);
    if (index >= _slots.size() ||
        _slots[index].generation != static_cast<std::uint32_t>(userId >> 32))
        return nullptr;
    // Null when the slot was released but not yet reused, since its generation still matches then.
    return _slots[index].collider;
}

std::int32_t PhysicsSystem::QueueSync(Collider& collider) {
    _moved.push_back(&collider);
    return static_cast<std::int32_t>(_moved.size() - 1);
}

void PhysicsSystem::CancelSync(std::int32_t slot) {
    // The entry is blanked, not erased, because erasing would shift the places other colliders
    // remember. A slot of -1, meaning not queued, does nothing.
    if (slot >= 0 && static_cast<std::size_t>(slot) < _moved.size()) _moved[slot] = nullptr;
}

void PhysicsSystem::SyncTransforms() {
    // Pushing a pose moves no transform, so nothing joins the list while it is walked.
    for (Collider* c : _moved) {
        if (c) c->FlushSync();
    }
    _moved.clear();
}

void PhysicsSystem::Step(float fixedDeltaTime) {
    // The push must come before the step, or the world would simulate with old poses.
    SyncTransforms();
    _world.Step(fixedDeltaTime);
    for (const ActiveBody& active : _world.ActiveBodies()) {
        if (Collider* c = Find(active.userId)) c->SyncFromBody(active.position, active.rotation);
    }
}

void PhysicsSystem::EndContacts(BodyId body) {
    std::vector<TriggerEvent> exits;
    // Call this while the collider is still registered: once its id stops resolving, its exits are
    // dropped below. The exits go into a local list, which stays unchanged while handlers run.
    _world.TakeTriggerExits(body, exits);
    for (const TriggerEvent& e : exits) {
        // An exit handler may destroy colliders met later in the list.
        Collider* trigger = Find(e.triggerUserId);
        Collider* other = Find(e.otherUserId);
        if (trigger && other)
            _engine->DispatchTriggerExit(trigger->GetObject(), other->GetObject());
    }
}

void PhysicsSystem::DispatchContacts(const ContactSink& sink) {
    for (const TriggerEvent& e : _world.TriggerEvents()) {
        Collider* trigger = Find(e.triggerUserId);
        Collider* other = Find(e.otherUserId);
        // An event needs both sides; if either collider is gone, neither object hears of it.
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
