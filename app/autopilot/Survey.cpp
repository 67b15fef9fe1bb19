/*
 * Keeps lists of what is in the scene and answers questions of place about them. Update rebuilds
 * the fixed lists once per scene load, Glance refreshes creatures and bosses at most every half
 * second, and GatherCreatures narrows the creatures to the active ones that NearestCreature
 * searches. They build on each other in that order. The remaining methods combine the chunks with
 * the island's level to tell what has risen, where a player can stand and whether the island is
 * finished.
 */
#include "Survey.h"

#include "Knowledge.h"
#include "ScenePaths.h"
#include "boss/Fantom.h"
#include "boss/FantomPit.h"
#include "economy/LevelChunk.h"
#include "enemies/BasicEnemy.h"
#include "enemies/EnemySpawner.h"
#include "harvesting/MaterialSource.h"
#include "harvesting/PowerupBeamButton.h"
#include "harvesting/PowerupBeamCollectable.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/physics/BoxCollider.h"
#include "services/AdPanel.h"
#include "shop/LootBox.h"
#include "shop/Merchant.h"
#include "shop/WeaponPickupHandler.h"
#include "ui/PreludePanel.h"
#include "ui/Storyteller.h"

#include <algorithm>
#include <cmath>

namespace islands {

namespace {

template <typename T>
void Gather(const Scene& scene, std::vector<Ref<T>>& out) {
    std::vector<T*> found;
    scene.FindComponents(found, true);
    // Replaces the old contents, so references from an earlier load do not linger.
    out.assign(found.begin(), found.end());
}

template <typename T>
Ref<T> First(const Scene& scene) {
    std::vector<Ref<T>> found;
    Gather(scene, found);
    return found.empty() ? Ref<T>() : found.front();
}

}  // namespace

void Survey::Update() {
    if (_surveyedLoad == _engine->SceneLoads()) return;
    _surveyedLoad = _engine->SceneLoads();
    // Makes the next Glance search at once; otherwise the creature lists could describe the
    // previous scene for up to half a second.
    _nextGlanceAt = -1.0;
    const Scene& scene = _engine->ActiveScene();
    // Ads may live in the scene that survives scene loads.
    std::vector<AdPanel*> ads;
    scene.FindComponents(ads, true);
    _engine->PersistentScene().FindComponents(ads, true);
    _adPanels.assign(ads.begin(), ads.end());
    _prelude = First<PreludePanel>(scene);
    Gather(scene, _sources);
    Gather(scene, _merchants);
    Gather(scene, _chests);
    Gather(scene, _pickups);
    Gather(scene, _storytellers);
    Gather(scene, _pits);
    Gather(scene, _nests);
    Gather(scene, _chunks);
    Gather(scene, _charges);
    _beamButton = First<PowerupBeamButton>(scene);
}

void Survey::Glance() {
    const double now = _engine->GetTime().GameTime();
    if (now < _nextGlanceAt) return;
    _nextGlanceAt = now + 0.5;
    Gather(_engine->ActiveScene(), _seenCreatures);
    Gather(_engine->ActiveScene(), _bosses);
}

void Survey::GatherCreatures() {
    // These are plain pointers, unlike the references they come from, so the list must be refilled
    // before a search once creatures may have been destroyed.
    _creatures.clear();
    for (const Ref<BasicEnemy>& ref : _seenCreatures) {
        BasicEnemy* e = ref.Get();
        if (e && e->GetObject().ActiveInHierarchy()) _creatures.push_back(e);
    }
}

// Returns 1e9 when no creature qualifies, and then leaves the outputs untouched. Both outputs and
// the skip test are optional.
float Survey::NearestCreature(const glm::vec3& from, glm::vec3* where, BasicEnemy** which,
                              const std::function<bool(const Object&)>& skip) const {
    float best = 1e9f;
    for (BasicEnemy* e : _creatures) {
        // The dead are passed over here, since a body may still be active in the scene.
        const CharacterHealth* health = e->Health();
        if (!health || !health->IsAlive() || (skip && skip(e->GetObject()))) continue;
        const glm::vec3 p = e->GetTransform().Position();
        if (std::abs(p.y - from.y) > 2.5f) continue;  // below the island, or on one rising
        const float d = glm::distance(from, p);
        if (d < best) {
            best = d;
            if (where) *where = p;
            if (which) *which = e;
        }
    }
    return best;
}

bool Survey::IslandDone() const {
    // With no chunks listed the loop would find nothing unfinished and call the island done.
    if (_chunks.empty()) return false;
    const int level = Knowledge::Level();
    for (const Ref<LevelChunk>& chunk : _chunks) {
        // At level 3, chunks 0 to 2 are finished, while chunk 3 has risen but still has work left.
        if (chunk && chunk->LevelIndex() >= level) return false;
    }
    return true;
}

// Gives the rectangle around the ground of the risen chunks, shrunk by the insets, or nothing if
// no ground is found. As a bounding box it can also cover gaps between chunks.
std::optional<Survey::Area> Survey::StandingArea(float inset, float insetAlong) const {
    std::optional<Area> area;
    const int level = Knowledge::Level();
    for (const Ref<LevelChunk>& ref : _chunks) {
        const LevelChunk* chunk = ref.Get();
        if (!chunk || chunk->LevelIndex() > level || !chunk->LevelView()) continue;
        const Object* ground = chunk->LevelView()->Find(AutopilotPaths::ChunkGround);
        const auto* box = ground ? ground->GetComponent<BoxCollider>() : nullptr;
        if (!box) continue;
        // A chunk rises straight up: across and along it stands where it will stay.
        const glm::vec3 centre = ground->GetTransform().Position() + box->Center();
        // The vector's y holds world z from here on, so insetAlong applies to z.
        const glm::vec2 middle(centre.x, centre.z);
        const glm::vec2 half(0.5f * box->Size().x, 0.5f * box->Size().z);
        // Seeded from the first chunk found; starting from a zero rectangle would wrongly pull the
        // origin in.
        if (!area) area = Area{middle - half, middle + half};
        area->min = glm::min(area->min, middle - half);
        area->max = glm::max(area->max, middle + half);
    }
    if (area) {
        // Grounds from -10 to 10 and 10 to 30 across join to -10 to 30; an inset of 1 leaves -9 to
        // 29.
        area->min += glm::vec2(inset, insetAlong);
        area->max -= glm::vec2(inset, insetAlong);
    }
    return area;
}

const LevelChunk* Survey::ChunkOf(const Object& o) {
    // The search starts at the object itself, so a chunk's own object yields that chunk.
    for (const Object* p = &o; p; p = p->Parent()) {
        if (const auto* chunk = p->GetComponent<LevelChunk>()) return chunk;
    }
    return nullptr;
}

bool Survey::Standing(const Object& o) {
    if (!o.ActiveInHierarchy()) return false;
    const LevelChunk* chunk = ChunkOf(o);
    // An object outside any chunk has no level to wait for and is judged by activity and height
    // alone.
    if (chunk && chunk->LevelIndex() > Knowledge::Level()) return false;
    // Things stand near height zero, so one on a chunk still well below its place does not count
    // yet.
    return std::abs(o.GetTransform().Position().y) < 0.5f;
}

}  // namespace islands
