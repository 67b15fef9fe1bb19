#include "enemies/EnemyStateController.h"

#include "enemies/BasicEnemy.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace islands {

float EnemyState::DeltaTime() const {
    return _main->GetEngine().GetTime().DeltaTime();
}

EnemyStateController::~EnemyStateController() = default;

BasicEnemy& EnemyStateController::Main() {
    return *GetComponent<BasicEnemy>();
}

void EnemyStateController::Enter(std::unique_ptr<EnemyState> state) {
    if (_state) {
        std::unique_ptr<EnemyState> old = std::move(_state);
        old->OnEnd();
        Retire(std::move(old));
    }
    state->SetMain(Main());
    _state = std::move(state);
    EnemyState* entered = _state.get();
    entered->OnStart(*this);
}

void EnemyStateController::AddSub(std::unique_ptr<EnemyState> state) {
    state->SetMain(Main());
    _subStates.push_back(std::move(state));
    _subStates.back()->OnStart(*this);
}

void EnemyStateController::Retire(std::unique_ptr<EnemyState> state) {
    _retired.push_back(std::move(state));
}

void EnemyStateController::Update() {
    _retired.clear();
    if (_state) _state->Tick();
    for (std::size_t i = 0; i < _subStates.size(); ++i) _subStates[i]->Tick();
}

void EnemyStateController::OnDestroy() {
    _retired.clear();
}

ISLANDS_REGISTER_COMPONENT(EnemyStateController)

}  // namespace islands
