#pragma once

#include "core/PlayerData.h"
#include "economy/LevelChunk.h"
#include "enemies/BasicEnemy.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/Firearm.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace islands::test {

/// The built-in island started at a level, with helpers to wake a chunk's creatures, stand the
/// player somewhere and shoot with a pistol (the framework's hitscan firearm).
struct CreatureScene : ::testing::Test {
    TestWorld w;
    SettingsStore& store = w.GetEngine().GetSettings();

    void Load(int level) {
        store.SetInt("Level", level);
        ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("Default"));
        w.Frames(2);
    }
    /// Raises the level and waits until the new chunk stands and its creatures are awake.
    void RaiseTo(int level) {
        PlayerData::SetLevel(level);
        w.Seconds(LevelChunk::ChunkAppearTime + 0.5);
    }
    Object* Enemies(int chunk) {
        return w.Find("Island/Chunk" + std::to_string(chunk) + "/Enemies");
    }
    std::vector<BasicEnemy*> Creatures() {
        std::vector<BasicEnemy*> out;
        w.GetScene().FindComponents(out);
        return out;
    }
    FpsCharacter& Player() { return *FpsCharacter::LocalPlayer(); }
    NavMeshSurface& Surface() { return *w.Find<NavMeshSurface>("Navigation"); }
    void StandPlayer(const glm::vec3& at) { Player().Teleport(at, glm::quat(1, 0, 0, 0)); }

    /// A pistol held at the player's eyes: semi-automatic, 12 damage a shot.
    Firearm* Pistol() {
        if (!_pistol) {
            Object* o = w.Create("TestPistol");
            _pistol = o->AddComponent<Firearm>();
            _pistol->SetDamage(12.0f);
        }
        return _pistol;
    }
    /// One shot from the player's eyes at a point.
    void ShootAt(const glm::vec3& target) {
        Firearm* pistol = Pistol();
        Transform& t = pistol->GetTransform();
        t.SetPosition(Player().Position() + glm::vec3(0, 1.6f, 0));
        t.LookAt(target);
        pistol->TriggerPress();
        w.Frames(1);
        pistol->TriggerRelease();
    }

private:
    Firearm* _pistol = nullptr;
};

}  // namespace islands::test
