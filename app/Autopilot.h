#pragma once

#include "platform/core/Ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace islands {

class Engine;
class MaterialSource;
class Object;
class AdPanel;
class BasicEnemy;
class PreludePanel;
class Scene;

/// Plays the island loop by the same inputs a player gives (the move stick, Shift, look
/// deltas), reading only what a player sees: where sources, receivers and chunks stand, what
/// the receiver's panel and the HUD show. It harvests what the current receiver still misses,
/// delivers it, waits for the next chunk and goes on.
class Autopilot {
public:
    explicit Autopilot(Engine& engine);

    /// Feeds this frame's input; installed as a frame-begin hook.
    void Apply();

    const std::string& Activity() const { return _activity; }
    /// Game seconds at which each level was reached, from the level the run started at on.
    const std::vector<double>& LevelReachedAt() const { return _levelReachedAt; }
    /// Records when a level was first seen (after each frame).
    void NoteLevel(int level, double gameTime);

private:
    /// Panels and conversations that hold the player: true while one does.
    bool ReadTheScreen();
    void Steer(const glm::vec3& target, float stopDistance, bool aim, const glm::vec3& aimPoint);
    void Look(float yawDegrees, float pitchDegrees);
    MaterialSource* PickSource(int material, const glm::vec3& from);
    void GatherCreatures();
    /// Distance to the nearest living creature gathered this frame (and where it stands).
    float NearestCreature(const glm::vec3& from, glm::vec3* where) const;
    void FindPanels();
    bool DealWithAd();

    Engine* _engine;
    std::string _activity = "starting";
    std::vector<double> _levelReachedAt;  // from the level the run started at
    int _firstLevel = 0;
    MaterialSource* _target = nullptr;
    std::weak_ptr<const void> _targetLife;
    double _progressCheckAt = 0.0;
    float _bestDistance = 1e9f;
    double _sidestepUntil = -1.0;
    float _sidestepDirection = 1.0f;
    int _stuckCount = 0;
    const Scene* _panelsScene = nullptr;
    Ref<PreludePanel> _prelude;
    std::vector<Ref<AdPanel>> _adPanels;
    std::vector<BasicEnemy*> _creatures;  // this frame's, kept to reuse its memory
    bool _fleeing = false;
};

}  // namespace islands
