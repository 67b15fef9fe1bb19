#pragma once

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace islands {

class Object;

/// Plays an AnimatorController on its object: parameters by name, one current state whose
/// clip sets keyed properties of the object and its children and fires the clip's events
/// once per pass through their times, and transitions between states. It advances by game
/// time each frame (AnimatorSystem), or by real time with `_unscaledTime`. Setting or reading
/// a parameter the controller lacks (or one of another type) is logged once per name and
/// does nothing.
class Animator final : public Component {
public:
    void Describe(Fields& f) override;

    const AnimatorController* Controller() const { return _controller; }
    /// Starts over with the controller's defaults, in its default state.
    void SetController(const AnimatorController* controller);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    /// Stays set until a transition that tests it is taken, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    /// The current state's name; empty without a controller or states.
    const std::string& CurrentState() const;
    bool IsInState(std::string_view name) const { return CurrentState() == name; }
    /// Seconds played in the current state (times its speed).
    double StateTime() const { return _stateTime; }
    /// StateTime over the clip's duration: 1 after one pass, counting on for looping clips.
    double NormalizedTime() const;
    /// Enters the named state at its start; logs and does nothing for an unknown name.
    void Play(std::string_view state);

    bool UnscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }
    /// Moves the current state on by `dt` seconds: the clip's pose, its events, then at
    /// most one transition. Called by the AnimatorSystem each frame.
    void Advance(float dt);

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    struct Value {
        bool b = false;
        float f = 0.0f;
        int i = 0;
    };
    struct TrackBinding {
        const AnimationTrack* track;
        Ref<Object> target;
    };

    void Bind();
    void Enter(int stateIndex);
    void ApplyPose(double time);
    void FireEvents(double from, double to, std::uint64_t generation);
    bool TryTransition();
    bool Holds(const AnimatorCondition& condition) const;
    /// The parameter's index if it exists and has the type; logs once otherwise.
    int Find(std::string_view name, AnimatorParameterType type, bool triggerOrBool = false) const;

    const AnimatorController* _controller = nullptr;
    bool _unscaledTime = false;
    std::vector<Value> _values;
    int _state = -1;
    double _stateTime = 0.0;
    std::uint64_t _generation = 0;  // rises on every state entry: events of a left state stop
    std::vector<TrackBinding> _bindings;
    mutable std::set<std::string, std::less<>> _reported;
};

}  // namespace islands
