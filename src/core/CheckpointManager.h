#pragma once

namespace islands {

class MyCheckpoint;
class MySpawnpointHandler;

/// The checkpoints of the scene and the spawn object they move. The current checkpoint's
/// index is stored and never moves back.
class CheckpointManager {
public:
    static void RegisterCheckpoint(MyCheckpoint& checkpoint);
    static void RegisterSpawnHandler(MySpawnpointHandler& spawn);
    static void SetAsCurrent(MyCheckpoint& checkpoint);
    static int CheckpointIndex();
    static void SetCheckpointIndex(int index);
    /// The registered checkpoint with that index, if it still exists.
    static MyCheckpoint* Find(int index);
    /// Puts the spawn object on the stored checkpoint if it stands in place; else on the
    /// highest checkpoint that does, else where the level put it. A save whose checkpoint
    /// lies on a chunk still waiting below must not respawn the player in the air.
    static void PlaceSpawn();
};

}  // namespace islands
