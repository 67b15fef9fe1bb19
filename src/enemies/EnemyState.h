#pragma once

namespace islands {

class BasicEnemy;
class EnemyStateController;

/// One state of a creature's brain. A state is made when it is entered and dropped when it is
/// left; one with per-frame work does it in Tick.
class EnemyState {
public:
    virtual ~EnemyState() = default;

    /// Every override first remembers the controller, as this does.
    virtual void OnStart(EnemyStateController& controller) { _controller = &controller; }
    /// Left: the controller drops the state after this; overrides undo their own effects.
    virtual void OnEnd() {}
    virtual void Tick() {}

    void SetMain(BasicEnemy& main) { _main = &main; }
    BasicEnemy& Main() const { return *_main; }
    EnemyStateController& Controller() const { return *_controller; }
    template <typename T>
    void SwitchState();

protected:
    float DeltaTime() const;

private:
    BasicEnemy* _main = nullptr;
    EnemyStateController* _controller = nullptr;
};

}  // namespace islands

#include "enemies/EnemyStateController.h"

namespace islands {

template <typename T>
void EnemyState::SwitchState() {
    _controller->SwitchState<T>();
}

}  // namespace islands
