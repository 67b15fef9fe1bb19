#pragma once

#include "platform/core/Component.h"

#include <memory>
#include <vector>

namespace islands {

class BasicEnemy;
class EnemyState;

/// A creature's brain: one main state at a time and, beside it, sub-states that run whatever
/// the main state is (the hit detector).
class EnemyStateController final : public Component {
public:
    ~EnemyStateController() override;

    /// Makes a new T the main state, unless the main state already is a T (then nothing).
    template <typename T>
    void SwitchState();
    /// Starts a T sub-state unless one runs already.
    template <typename T>
    void AddSubState();
    /// Ends and removes the running T sub-state, if any.
    template <typename T>
    void DeleteSubState();
    /// The first running sub-state that is a T, or none.
    template <typename T>
    T* GetSubState() const;

    EnemyState* State() const { return _state.get(); }
    std::size_t SubStateCount() const { return _subStates.size(); }

    void Update() override;
    void OnDestroy() override;

private:
    BasicEnemy& Main();
    void Enter(std::unique_ptr<EnemyState> state);
    void AddSub(std::unique_ptr<EnemyState> state);
    void Retire(std::unique_ptr<EnemyState> state);

    std::unique_ptr<EnemyState> _state;
    std::vector<std::unique_ptr<EnemyState>> _subStates;
    // States left during this frame live on until the next one: a state may end itself from
    // inside its own Tick or an event it handles.
    std::vector<std::unique_ptr<EnemyState>> _retired;
};

}  // namespace islands

#include "enemies/EnemyState.h"

namespace islands {

template <typename T>
void EnemyStateController::SwitchState() {
    if (dynamic_cast<T*>(_state.get())) return;
    Enter(std::make_unique<T>());
}

template <typename T>
void EnemyStateController::AddSubState() {
    if (GetSubState<T>()) return;
    AddSub(std::make_unique<T>());
}

template <typename T>
void EnemyStateController::DeleteSubState() {
    for (auto it = _subStates.begin(); it != _subStates.end(); ++it) {
        if (!dynamic_cast<T*>(it->get())) continue;
        std::unique_ptr<EnemyState> state = std::move(*it);
        _subStates.erase(it);
        state->OnEnd();
        Retire(std::move(state));
        return;
    }
}

template <typename T>
T* EnemyStateController::GetSubState() const {
    for (const auto& s : _subStates) {
        if (T* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
}

}  // namespace islands
