#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace islands {

class LevelChunk;
class NavMeshSurface;

/// Brings the walkable surface up to date once its chunk stands in place: the tiles under the
/// chunk (and the edges it shares with its neighbours) are queued a frame after the chunk is
/// ready, when the walls that the same moment takes down are gone, and swap in over the
/// frames that follow (a chunk's tiles built in one frame were a hitch a player saw).
class ChunkNavUpdater final : public Component {
public:
    void Describe(Fields& f) override;
    void Start() override;
    int RebuiltTiles() const { return _rebuiltTiles; }

private:
    Routine RebuildNextFrame();

    NavMeshSurface* _surface = nullptr;
    LevelChunk* _chunk = nullptr;
    ScopedSubscription _ready;
    int _rebuiltTiles = 0;
};

}  // namespace islands
