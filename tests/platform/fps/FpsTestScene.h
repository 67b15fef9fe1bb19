#pragma once

#include "support/TestWorld.h"

namespace islands::test {

// A player character with health, inventory and a camera with shake, a spawn point, and a
// solo game mode using it; `extra` adds objects to the scene.
inline bool LoadFpsScene(TestWorld& w, const std::string& extra = "") {
    w.File("scenes/Fps.json", R"({"objects": [
        {"name": "Spawn", "position": [10, 2, -5], "rotation": [0, 90, 0], "components": [{"type": "SpawnPoint"}]},
        {"name": "Player", "position": [0, 0, 0], "components": [
            {"type": "FpsCharacter"}, {"type": "CharacterHealth"}, {"type": "FpsInventory"}],
         "children": [{"name": "Camera", "position": [0, 1.6, 0],
                       "components": [{"type": "FirstPersonCamera"}, {"type": "CameraShake"}]}]},
        {"name": "GameMode", "components": [{"type": "SoloGameMode", "_spawnPoint": "Spawn"}]})" +
                                  extra + "]}");
    if (!w.LoadContent()) return false;
    return w.LoadScene("Fps");
}

}  // namespace islands::test
