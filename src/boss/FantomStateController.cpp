/*
 * Instantiates the boss's state machine template here and registers its controller as a component.
 */
#include "boss/FantomStateController.h"

#include "boss/Fantom.h"
#include "platform/core/ComponentRegistry.h"

namespace islands {

template class StateMachine<Fantom, FantomState>;

ISLANDS_REGISTER_COMPONENT(FantomStateController)

}  // namespace islands
