#pragma once

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

#include <cstdint>
#include <vector>

namespace islands {

class Collider;

/// The engine's physics (an engine service): the Bullet world, the colliders in it, and the
/// fixed step. Before each step it copies the transforms that moved into their bodies; after
/// it, it copies simulated bodies back and hands the trigger contacts to the engine.
class PhysicsSystem final : public PhysicsStepper {
public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;

    static PhysicsSystem& Of(Engine& engine) { return engine.Service<PhysicsSystem>(); }

    PhysicsWorld& World() { return _world; }
    Engine& GetEngine() { return *_engine; }

    /// The collider behind a body's user id; none when it is gone.
    Collider* Find(std::uint64_t userId) const;
    std::uint64_t Register(Collider& collider);
    void Unregister(std::uint64_t userId);

    void Step(float fixedDeltaTime) override;
    void DispatchContacts(const ContactSink& sink) override;
    /// Sends the exits of every overlap the body is in now, to both sides, instead of at the
    /// next step: a collider being destroyed calls it while its object is still whole.
    void EndContacts(BodyId body);

    /// Pushes the transforms that moved since the last push, now; steps, queries and character
    /// moves do it first, so they see where things are.
    void SyncTransforms();
    /// Colliders whose transform moved wait in a list for the next push; the slot cancels it.
    std::int32_t QueueSync(Collider& collider);
    void CancelSync(std::int32_t slot);

private:
    Engine* _engine;
    PhysicsWorld _world;
    struct Slot {
        Collider* collider = nullptr;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> _slots;
    std::vector<std::uint32_t> _free;
    std::vector<Collider*> _moved;  // waiting for SyncTransforms; null once cancelled
};

}  // namespace islands
