#pragma once

#include "platform/core/StateMachine.h"

namespace islands {

class BasicEnemy;
class EnemyStateController;

/// One state of a creature's brain (see MachineState): entered when made, dropped when left.
class EnemyState : public MachineState<BasicEnemy, EnemyStateController> {};

}  // namespace islands

// A state switches through its controller, so whoever sees a state sees the controller too.
#include "enemies/EnemyStateController.h"
