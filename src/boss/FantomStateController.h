#pragma once

#include "boss/FantomState.h"
#include "platform/core/Component.h"

#include <memory>
#include <vector>

namespace islands {

/// The boss's brain: one main state at a time and, beside it, sub-states that run whatever
/// the main state is (the hit detector).
class FantomStateController final : public Component {
public:
    ~FantomStateController() override;

    /// Makes a new T the main state, unless the main state already is a T (then nothing).
    template <typename T>
    void SwitchState() {
        if (dynamic_cast<T*>(_state.get())) return;
        Enter(std::make_unique<T>());
    }
    /// Starts a T sub-state unless one runs already.
    template <typename T>
    void AddSubState() {
        if (GetSubState<T>()) return;
        AddSub(std::make_unique<T>());
    }
    /// Ends and removes the first running T sub-state, if any.
    template <typename T>
    void DeleteSubState() {
        for (auto it = _subStates.begin(); it != _subStates.end(); ++it) {
            if (!dynamic_cast<T*>(it->get())) continue;
            std::unique_ptr<FantomState> state = std::move(*it);
            _subStates.erase(it);
            state->OnEnd();
            _retired.push_back(std::move(state));
            return;
        }
    }
    template <typename T>
    T* GetSubState() const {
        for (const auto& s : _subStates) {
            if (T* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }
    FantomState* State() const { return _state.get(); }

    void Update() override;
    void OnDestroy() override;

private:
    void Enter(std::unique_ptr<FantomState> state);
    void AddSub(std::unique_ptr<FantomState> state);

    std::unique_ptr<FantomState> _state;
    std::vector<std::unique_ptr<FantomState>> _subStates;
    // States left during this frame live on until the next: a state may end itself from
    // inside its own Tick or an event it handles.
    std::vector<std::unique_ptr<FantomState>> _retired;
};

}  // namespace islands
