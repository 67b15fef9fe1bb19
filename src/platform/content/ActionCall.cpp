/*
 * Runs an authored action by asking the target's components in turn for the named operation and
 * calling the first match.
 */
#include "platform/content/ActionCall.h"

#include "platform/base/Log.h"
#include "platform/core/Component.h"

namespace islands {

void ActionCall::Invoke() const {
    if (!Target || Target->IsDestroyed()) {
        Log::Error("Action '{}' has no target.", Operation);
        return;
    }
    for (const auto& c : Target->Components()) {
        if (!ComponentType.empty() && c->TypeName() != ComponentType) continue;
        Fields ops(Operation);
        c->Describe(ops);
        // Returning straight after the call means at most one component answers, and the loop
        // never goes on over components the operation may have changed.
        if (const auto* fn = ops.FoundOperation()) {
            (*fn)(Argument);
            return;
        }
    }
    Log::Error("Object '{}' has no operation '{}'{}.", Target->Path(), Operation,
               ComponentType.empty() ? "" : " on " + ComponentType);
}

void ActionCall::InvokeAll(const std::vector<ActionCall>& calls) {
    for (const ActionCall& call : calls) call.Invoke();
}

}  // namespace islands
