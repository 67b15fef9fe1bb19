#pragma once

#include "StuckCheck.h"
#include "platform/core/Ref.h"
#include "platform/input/Key.h"

#include <glm/glm.hpp>

#include <vector>

namespace islands {

class Engine;
class Object;

/// The autopilot's hands on the controls, the only way it acts: taps of keys (let go the next
/// frame), clicks on the interface, look deltas at a steady hand's pace, the move stick and
/// Shift, the trigger. Walks avoid getting stuck by stepping aside.
class Hands {
public:
    explicit Hands(Engine& engine) : _engine(&engine) {}

    /// Lets go of last frame's taps; called first every frame.
    void ReleaseTaps();
    void Tap(Key key);
    /// Picks a quick slot with its number key.
    void Select(int slot);
    void Click(const Object& button);
    /// Presses Escape and lets go within the frame, as closing a panel wants.
    void PressEscape();
    /// Lets go of the stick and Shift.
    void Stand();
    /// Holds the stick as given (and never runs).
    void Hold(const glm::vec2& stick);
    void Look(float yawDegrees, float pitchDegrees);
    /// Turns the view toward a point; returns how far off the aim still is, in degrees.
    float AimAt(const glm::vec3& point);
    /// Walks to within `stopDistance` of a target, running when it is far, looking level or,
    /// when told to aim, at the point it is to work on.
    void Steer(const glm::vec3& target, float stopDistance, bool aim, const glm::vec3& aimPoint);
    /// A walk toward a new goal begins.
    void NewGoal() { _stuck.NewGoal(); }
    /// Walks up to an object a player can use, aims at it and presses the use key once it is
    /// what the player's reach points at.
    void GoUse(Object& target, const glm::vec3& aimPoint);
    /// What the use key was last pressed on (null once gone), until forgotten.
    Object* LastUsed() const { return _lastUsed.Get(); }
    void ForgetLastUsed() { _lastUsed = nullptr; }

    bool TriggerDown() const { return _triggerDown; }
    void PullTrigger();
    void ReleaseTrigger();

    /// A paused panel is clicked at a player's pace, by real time: its game time stands
    /// still. True when the next click is due (and counts it as made).
    bool PanelClickDue();

private:
    Engine* _engine;
    std::vector<Key> _tapped;  // pressed last frame, let go this one
    StuckCheck _stuck;
    double _nextUseAt = 0.0;
    double _nextClickAt = 0.0;
    bool _triggerDown = false;
    Ref<Object> _lastUsed;
};

}  // namespace islands
