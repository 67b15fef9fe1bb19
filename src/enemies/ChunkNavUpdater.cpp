/*
 * Queues a navigation rebuild for its own chunk whenever that chunk's level is reported ready.
 */
#include "enemies/ChunkNavUpdater.h"

#include "economy/LevelChunk.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/nav/NavMeshSurface.h"

namespace islands {

void ChunkNavUpdater::Describe(Fields& f) {
    f.Field("_surface", _surface);
}

void ChunkNavUpdater::Start() {
    _chunk = GetComponent<LevelChunk>();
    if (!_chunk) return;
    _ready = LevelChunk::LevelReadyEvent().SubscribeScoped(LifeToken(), [this](int level) {
        // The event is shared by all chunks, so other level indices are ignored.
        if (level == _chunk->LevelIndex()) StartRoutine(RebuildNextFrame());
    });
}

Routine ChunkNavUpdater::RebuildNextFrame() {
    co_await Wait::NextFrame();
    // Checked after the wait, since the level view may be absent by then. Only tiles under this
    // view are queued, and their number is added to the running total.
    if (_surface && _chunk && _chunk->LevelView())
        _rebuiltTiles += _surface->QueueRebuildTilesUnder(*_chunk->LevelView());
}

ISLANDS_REGISTER_COMPONENT(ChunkNavUpdater)

}  // namespace islands
