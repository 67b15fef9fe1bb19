/*
 * Reads the engine's frame delta on behalf of the state templates.
 */
#include "platform/core/StateMachine.h"

#include "platform/core/Engine.h"

namespace islands::detail {

float MachineDeltaTime(const Component& main) {
    return main.GetEngine().GetTime().DeltaTime();
}

}  // namespace islands::detail
