#pragma once

#include "enemies/EnemyState.h"
#include "platform/core/StateMachine.h"

namespace islands {

extern template class StateMachine<BasicEnemy, EnemyState>;

/// A creature's brain: one main state at a time and, beside it, sub-states that run whatever
/// the main state is (the hit detector).
class EnemyStateController final : public StateMachine<BasicEnemy, EnemyState> {};

}  // namespace islands
