/*
 * Reads or writes a controller's parameters, states and transitions, and turns the names they
 * refer to into indices. Resolve does the latter after a read. It starts its problem list afresh
 * and sets the indices again, so it can be repeated after changes in code.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/content/AssetTypeRegistry.h"

namespace islands {

void AnimatorController::Describe(Fields& f) {
    f.Field("parameters", _parameters);
    f.Field("states", _states);
    f.Field("defaultState", _defaultState);
    f.Field("transitions", _transitions);
    if (f.GetMode() == Fields::Mode::Read) Resolve();
}

// Gives the first match when names repeat.
int AnimatorController::StateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::ParameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

void AnimatorController::Resolve() {
    _problems.clear();
    // An empty name picks the first state silently; an unknown one is reported and then falls back
    // to the first too.
    _defaultIndex = _defaultState.empty() ? (_states.empty() ? -1 : 0) : StateIndex(_defaultState);
    if (_defaultIndex < 0 && !_defaultState.empty()) {
        _problems.push_back("default state '" + _defaultState + "' is not a state");
        _defaultIndex = _states.empty() ? -1 : 0;
    }
    for (AnimatorTransition& t : _transitions) {
        const bool any = t.From.empty() || t.From == AnimatorTransition::AnyState;
        t.FromIndex = any ? -1 : StateIndex(t.From);
        t.ToIndex = StateIndex(t.To);
        if (!any && t.FromIndex < 0) {
            _problems.push_back("transition from unknown state '" + t.From + "'");
            // An unknown source has the same index, -1, as any state, so the target is voided too;
            // otherwise the transition could be taken from everywhere.
            t.ToIndex = -1;
        }
        if (StateIndex(t.To) < 0) _problems.push_back("transition to unknown state '" + t.To + "'");
        for (AnimatorCondition& c : t.Conditions) {
            c.ParameterIndex = ParameterIndex(c.Parameter);
            if (c.ParameterIndex < 0) {
                _problems.push_back("transition to '" + t.To + "' tests unknown parameter '" +
                                    c.Parameter + "'");
            }
        }
    }
}

ISLANDS_REGISTER_ASSET(AnimatorController)

}  // namespace islands
