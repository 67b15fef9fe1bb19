/*
 * Instantiates the creature state machine template once for the program and registers its
 * controller.
 */
#include "enemies/EnemyStateController.h"

#include "enemies/BasicEnemy.h"
#include "platform/core/ComponentRegistry.h"

namespace islands {

template class StateMachine<BasicEnemy, EnemyState>;

ISLANDS_REGISTER_COMPONENT(EnemyStateController)

}  // namespace islands
