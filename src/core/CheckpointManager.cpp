/*
 * Keeps the scene's checkpoints by index and moves the spawn object to the one where the player
 * should respawn. Checkpoints and the spawn object register in either order; each registration and
 * each activation ends in PlaceSpawn, so the last to arrive sets the pose. The current index lives
 * in the stored settings and the registry holds only references.
 */
#include "core/CheckpointManager.h"

#include "core/MyCheckpoint.h"
#include "core/MySpawnpointHandler.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/PerRun.h"
#include "platform/core/Ref.h"

#include <map>

namespace islands {
namespace {

// Entries read null once their target is gone: a scene that unloads takes its checkpoints with it,
// and the next scene's checkpoints may register the same indices again.
struct Registry {
    std::map<int, Ref<MyCheckpoint>> checkpoints;
    Ref<MySpawnpointHandler> spawn;
};
PerRun<Registry> g_registry;

}  // namespace

void CheckpointManager::RegisterCheckpoint(MyCheckpoint& checkpoint) {
    Registry& r = g_registry.Get();
    auto it = r.checkpoints.find(checkpoint.Index());
    // A live holder keeps its index and the newcomer is left out; an entry whose checkpoint is
    // gone is overwritten.
    if (it != r.checkpoints.end() && it->second.Get()) {
        Log::Error(
            "Trying to register checkpoint '{0}' with index {1}. Index is already registered.",
            checkpoint.GetObject().Name(), checkpoint.Index());
        return;
    }
    r.checkpoints[checkpoint.Index()] = &checkpoint;
    PlaceSpawn();
}

void CheckpointManager::RegisterSpawnHandler(MySpawnpointHandler& spawn) {
    g_registry.Get().spawn = &spawn;
    PlaceSpawn();
}

MyCheckpoint* CheckpointManager::Find(int index) {
    Registry& r = g_registry.Get();
    auto it = r.checkpoints.find(index);
    return it == r.checkpoints.end() ? nullptr : it->second.Get();
}

void CheckpointManager::PlaceSpawn() {
    Registry& r = g_registry.Get();
    MySpawnpointHandler* spawn = r.spawn.Get();
    if (!spawn) return;
    MyCheckpoint* chosen = Find(CheckpointIndex());
    if (!chosen || !chosen->IsInPlace()) {
        chosen = nullptr;
        // The map is ordered by index, so walking it backwards meets the highest first. With 3
        // stored but still rising and 1 and 2 in place, 2 is chosen.
        for (auto it = r.checkpoints.rbegin(); it != r.checkpoints.rend() && !chosen; ++it) {
            MyCheckpoint* candidate = it->second.Get();
            if (candidate && candidate->IsInPlace()) chosen = candidate;
        }
    }
    if (chosen) {
        chosen->SetSpawn(*spawn);
    } else {
        spawn->ResetToAuthoredPose();
    }
}

void CheckpointManager::SetAsCurrent(MyCheckpoint& checkpoint) {
    SettingsStore::Batch reached(Engine::Current().GetSettings(), "checkpoint");
    // Equal or later indices are stored, earlier ones are not; SetCheckpointIndex itself has no
    // such guard.
    if (checkpoint.Index() >= CheckpointIndex()) SetCheckpointIndex(checkpoint.Index());
    // Also for an earlier one: a stored checkpoint ahead of the island may not stand yet.
    PlaceSpawn();
}

int CheckpointManager::CheckpointIndex() {
    return Engine::Current().GetSettings().GetInt("CheckpointIndex", 0);
}

void CheckpointManager::SetCheckpointIndex(int index) {
    SettingsStore& store = Engine::Current().GetSettings();
    store.SetInt("CheckpointIndex", index);
    store.Save();
}

}  // namespace islands
