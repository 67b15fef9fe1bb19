#pragma once

#include "platform/core/StateMachine.h"

namespace islands {

class Fantom;
class FantomStateController;

/// One state of the boss's brain (see MachineState): entered when made, dropped when left.
class FantomState : public MachineState<Fantom, FantomStateController> {};

}  // namespace islands
