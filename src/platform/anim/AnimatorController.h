#pragma once

#include "platform/anim/AnimatorParameter.h"
#include "platform/anim/AnimatorState.h"
#include "platform/anim/AnimatorTransition.h"
#include "platform/content/Asset.h"

#include <string>
#include <string_view>
#include <vector>

namespace islands {

/// An animator's authored state model (assets/anim/Pipe.json: {"type":
/// "AnimatorController", "parameters": [...], "states": [...], "defaultState": "Shown",
/// "transitions": [...]}). Shared by every animator that names it; never changed while
/// played. Transitions from any state are tried before a state's own, each in the order
/// written; names that match nothing are reported by Problems() and never match.
class AnimatorController final : public Asset {
public:
    void Describe(Fields& f) override;

    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorState>& States() const { return _states; }
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
    /// The state an animator starts in: the one named, or the first; -1 when there are none.
    int DefaultStateIndex() const { return _defaultIndex; }
    int StateIndex(std::string_view name) const;
    int ParameterIndex(std::string_view name) const;
    /// Authoring faults found when it was read (a transition to an unknown state), one
    /// message each.
    const std::vector<std::string>& Problems() const { return _problems; }

    // For controllers built in code (tests, tools). Call Resolve() after the last change.
    void AddParameter(AnimatorParameter p) { _parameters.push_back(std::move(p)); }
    void AddState(AnimatorState s) { _states.push_back(std::move(s)); }
    void AddTransition(AnimatorTransition t) { _transitions.push_back(std::move(t)); }
    void SetDefaultState(std::string name) { _defaultState = std::move(name); }
    void Resolve();

private:
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    std::string _defaultState;
    int _defaultIndex = -1;
    std::vector<std::string> _problems;
};

}  // namespace islands
