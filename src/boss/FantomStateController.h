#pragma once

#include "boss/FantomState.h"
#include "platform/core/StateMachine.h"

namespace islands {

extern template class StateMachine<Fantom, FantomState>;

/// The boss's brain: one main state at a time and, beside it, sub-states that run whatever
/// the main state is (the hit detector).
class FantomStateController final : public StateMachine<Fantom, FantomState> {};

}  // namespace islands
