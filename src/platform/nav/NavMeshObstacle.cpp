/*
 * Keeps the walkable surface in line with solid things that move, by comparing the world box of an
 * object's colliders with the box the surface last took in (_carved). Check does this once a
 * frame: Stirred is the cheap test, Measure takes the box, Shift compares and Carve reports the
 * changed areas. TakenIn moves the baseline when the surface builds tiles by itself, so the same
 * change is not asked for twice.
 */
#include "platform/nav/NavMeshObstacle.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/nav/NavTileBuild.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace islands {

void NavMeshObstacle::Describe(Fields& f) {
    f.Field("_moveThreshold", _moveThreshold, Fields::Range::NonNegative());
    f.Field("_carveOnlyStationary", _carveOnlyStationary);
    f.Field("_timeToStationary", _timeToStationary, Fields::Range::NonNegative());
}

void NavMeshObstacle::OnEnable() {
    _system = &NavSystem::Of(GetEngine());
    _system->Register(*this);
    _still = 0.0f;
    std::vector<Collider*> colliders;
    GetObject().GetComponentsInChildren(colliders, true);
    _colliders.assign(colliders.begin(), colliders.end());
    // With no stamps left, the next Stirred reports a change if there are colliders, and Check
    // measures again.
    _stirs.clear();
}

// Compares and overwrites the stamps, so it answers once per change. The high half is 2 for an
// active collider and 1 for an inactive one, over the pose's version; a collider that is gone
// gives 0. Switching one off at version 7 thus turns 2:7 into 1:7.
bool NavMeshObstacle::Stirred() {
    bool stirred = _stirs.size() != _colliders.size();
    _stirs.resize(_colliders.size());
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        const Collider* c = _colliders[i].Get();
        const std::uint64_t stir = c ? (std::uint64_t{c->IsActiveAndEnabled() ? 2u : 1u} << 32) |
                                           c->GetTransform().Version()
                                     : 0u;
        stirred |= stir != _stirs[i];
        _stirs[i] = stir;
    }
    return stirred;
}

void NavMeshObstacle::OnDisable() {
    // Gone: the ground it stood on is walkable again once its object has really gone, which
    // the navigation's next frame sees.
    if (_carved.solid) _system->MarkChanged(_carved.min, _carved.max);
    // An empty baseline makes a later enable count as something new appearing, which Check then
    // carves in.
    _carved.solid = false;
    _last = _carved;
    _unsettled = false;
    _colliders.clear();
    _system->Unregister(*this);
}

NavMeshObstacle::Footprint NavMeshObstacle::Measure() const {
    Footprint out;
    const Object* parent = GetObject().Parent();
    out.parent = parent ? parent->GetTransform().Position() : glm::vec3(0.0f);
    const NavMeshSurface* surface = _system ? _system->Surface() : nullptr;
    const LayerMask mask = surface ? surface->Layers() : AllLayers;
    // The box starts inside out, so lo.x stays above hi.x when no piece was counted and the
    // footprint is not solid.
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const Ref<Collider>& ref : _colliders) {
        const Collider* c = ref.Get();
        // These tests and the layer test match CollectShapes; were they to differ, tiles would be
        // rebuilt for colliders they do not hold.
        if (!c || !c->IsActiveAndEnabled() || c->IsTrigger() || c->Kind() == BodyKind::Dynamic)
            continue;
        if (!(mask & LayerBit(static_cast<std::uint32_t>(c->GetObject().Layer())))) continue;
        for (const CompoundChild& piece : c->WorldShapes()) {
            // The world box the tiles will see for it.
            const auto [min, max] =
                NavTileBuild::BoundsOf({piece.shape, piece.position, piece.rotation});
            lo = glm::min(lo, min);
            hi = glm::max(hi, max);
        }
    }
    if (lo.x <= hi.x) {
        out.solid = true;
        out.min = lo;
        out.max = hi;
    }
    return out;
}

// The furthest that a side of the box moved along one axis, less the parent's travel. A box and
// parent both rising by 2 give 0; a side going from 1 to 1.3 gives 0.3. Appearing or vanishing
// gives 1e30, beyond usual thresholds.
float NavMeshObstacle::Shift(const Footprint& a, const Footprint& b) {
    if (a.solid != b.solid) return 1e30f;
    if (!a.solid) return 0.0f;
    const glm::vec3 ride = b.parent - a.parent;
    const glm::vec3 d = glm::max(glm::abs(b.min - ride - a.min), glm::abs(b.max - ride - a.max));
    return std::max({d.x, d.y, d.z});
}

void NavMeshObstacle::Carve(const Footprint& now) {
    // Both places are marked: the old one to become walkable again, the new one to be blocked.
    if (_carved.solid) _system->MarkChanged(_carved.min, _carved.max);
    if (now.solid) _system->MarkChanged(now.min, now.max);
    _carved = now;
    _still = 0.0f;
    ++_rebuilds;
}

void NavMeshObstacle::TakenIn(const glm::vec3& min, const glm::vec3& max) {
    const Footprint now = Measure();
    // Height is not compared, since tiles divide the ground in x and z only. An obstacle outside
    // the box, or with nothing solid now, keeps its old baseline for Check to compare with.
    if (!now.solid || now.min.x > max.x || now.max.x < min.x || now.min.z > max.z ||
        now.max.z < min.z)
        return;
    _seen = true;
    _carved = _last = now;
    _unsettled = false;
}

void NavMeshObstacle::Check(float dt) {
    // Standing as the surface has it, it costs a look at its colliders' versions a frame.
    if (!Stirred() && _seen && !_unsettled) return;
    const Footprint now = Measure();
    if (!_seen) {
        _seen = true;
        _carved = _last = now;
        return;
    }
    const bool moving = Shift(_last, now) > 0.0f;
    _last = now;
    _still = moving ? 0.0f : _still + dt;
    const float fromCarved = Shift(_carved, now);
    if (_carveOnlyStationary) {
        // Something that moves a long way (a vehicle on its rail) is taken in where it stops.
        if (fromCarved > 0.0f && !moving && _still >= _timeToStationary) Carve(now);
    } else if (fromCarved > 0.0f && (fromCarved > _moveThreshold || !moving)) {
        // While it moves, every time it has gone the threshold; and once more where it stops.
        Carve(now);
    }
    // Keeps Check measuring after the colliders fall quiet; otherwise the still time would not add
    // up and the resting place would be missed.
    _unsettled = Shift(_carved, _last) > 0.0f;
}

ISLANDS_REGISTER_COMPONENT(NavMeshObstacle)

}  // namespace islands
