#include "boss/FantomStateController.h"

#include "boss/Fantom.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace islands {

float FantomState::DeltaTime() const {
    return _main->GetEngine().GetTime().DeltaTime();
}

FantomStateController::~FantomStateController() = default;

void FantomStateController::Enter(std::unique_ptr<FantomState> state) {
    if (_state) {
        std::unique_ptr<FantomState> old = std::move(_state);
        old->OnEnd();
        _retired.push_back(std::move(old));
    }
    state->SetMain(*GetComponent<Fantom>());
    _state = std::move(state);
    _state->OnStart(*this);
}

void FantomStateController::AddSub(std::unique_ptr<FantomState> state) {
    state->SetMain(*GetComponent<Fantom>());
    _subStates.push_back(std::move(state));
    _subStates.back()->OnStart(*this);
}

void FantomStateController::Update() {
    _retired.clear();
    if (_state) _state->Tick();
    for (std::size_t i = 0; i < _subStates.size(); ++i) _subStates[i]->Tick();
}

void FantomStateController::OnDestroy() {
    _retired.clear();
}

ISLANDS_REGISTER_COMPONENT(FantomStateController)

}  // namespace islands
