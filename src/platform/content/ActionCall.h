#pragma once

#include "platform/content/Fields.h"

#include <string>
#include <vector>

namespace islands {

class Object;

/// One step of an authored action: call an operation on a component of a target object.
/// Trigger volumes, animation events and dialogue ends run lists of these.
struct ActionCall {
    Object* Target = nullptr;
    /// The component type to call on; empty means the first component that has the operation.
    std::string ComponentType;
    std::string Operation;
    OperationArg Argument;

    void Describe(Fields& f) {
        f.Field("target", Target);
        f.Field("component", ComponentType);
        f.Field("operation", Operation);
        f.Field("argument", Argument);
    }

    /// Logs an error and does nothing when the target or the operation is missing.
    void Invoke() const;
    static void InvokeAll(const std::vector<ActionCall>& calls);
};

}  // namespace islands
