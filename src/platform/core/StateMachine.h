#pragma once

#include "platform/core/Component.h"

#include <memory>
#include <vector>

namespace islands {

namespace detail {
float MachineDeltaTime(const Component& main);
}

/// One state of a brain that a StateMachine runs for the component `TMain` beside it. A state
/// is made when it is entered and dropped when it is left; one with per-frame work does it in
/// Tick. A game names its own state base by deriving from this:
///   class EnemyState : public MachineState<BasicEnemy, EnemyStateController> {};
template <typename TMain, typename TController>
class MachineState {
public:
    using ControllerType = TController;

    virtual ~MachineState() = default;

    /// Every override first remembers the controller, as this does.
    virtual void OnStart(TController& controller) { _controller = &controller; }
    /// Left: the controller drops the state after this; overrides undo their own effects.
    virtual void OnEnd() {}
    virtual void Tick() {}

    void SetMain(TMain& main) { _main = &main; }
    TMain& Main() const { return *_main; }
    TController& Controller() const { return *_controller; }
    template <typename T>
    void SwitchState() {
        _controller->template SwitchState<T>();
    }

protected:
    float DeltaTime() const { return detail::MachineDeltaTime(*_main); }

private:
    TMain* _main = nullptr;
    TController* _controller = nullptr;
};

/// A brain: one main state at a time and, beside it, sub-states that run whatever the main
/// state is (a hit detector). `TState` is the game's state base, `TMain` the component on the
/// same object that every state acts through. A game's controller derives from this and
/// instantiates it once, where `TMain` is complete:
///   extern template class StateMachine<BasicEnemy, EnemyState>;   // in its header
///   template class StateMachine<BasicEnemy, EnemyState>;          // in its source
template <typename TMain, typename TState>
class StateMachine : public Component {
public:
    ~StateMachine() override;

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
            std::unique_ptr<TState> state = std::move(*it);
            _subStates.erase(it);
            state->OnEnd();
            _retired.push_back(std::move(state));
            return;
        }
    }
    /// The first running sub-state that is a T, or none.
    template <typename T>
    T* GetSubState() const {
        for (const auto& s : _subStates) {
            if (T* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }

    TState* State() const { return _state.get(); }
    std::size_t SubStateCount() const { return _subStates.size(); }

    void Update() override;
    void OnDestroy() override;

private:
    void Enter(std::unique_ptr<TState> state);
    void AddSub(std::unique_ptr<TState> state);

    std::unique_ptr<TState> _state;
    std::vector<std::unique_ptr<TState>> _subStates;
    // States left during this frame live on until the next one: a state may end itself from
    // inside its own Tick or an event it handles.
    std::vector<std::unique_ptr<TState>> _retired;
};

// Defined out of the class so that `extern template` keeps them to the one source that
// instantiates the machine, where `TMain` is a complete type.

template <typename TMain, typename TState>
StateMachine<TMain, TState>::~StateMachine() = default;

template <typename TMain, typename TState>
void StateMachine<TMain, TState>::Enter(std::unique_ptr<TState> state) {
    if (_state) {
        std::unique_ptr<TState> old = std::move(_state);
        old->OnEnd();
        _retired.push_back(std::move(old));
    }
    state->SetMain(*GetComponent<TMain>());
    _state = std::move(state);
    _state->OnStart(static_cast<typename TState::ControllerType&>(*this));
}

template <typename TMain, typename TState>
void StateMachine<TMain, TState>::AddSub(std::unique_ptr<TState> state) {
    state->SetMain(*GetComponent<TMain>());
    _subStates.push_back(std::move(state));
    _subStates.back()->OnStart(static_cast<typename TState::ControllerType&>(*this));
}

template <typename TMain, typename TState>
void StateMachine<TMain, TState>::Update() {
    _retired.clear();
    if (_state) _state->Tick();
    for (std::size_t i = 0; i < _subStates.size(); ++i) _subStates[i]->Tick();
}

template <typename TMain, typename TState>
void StateMachine<TMain, TState>::OnDestroy() {
    _retired.clear();
}

}  // namespace islands
