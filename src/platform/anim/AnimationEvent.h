#pragma once

#include "platform/content/Fields.h"

#include <string>

namespace islands {

/// A call a clip makes at a time of each pass: {"time": 0.5, "operation": "Hide"} calls the
/// operation on the first component of the animated object (or of the child at "path") that
/// has it, or on the "component" named; "argument" is passed along. Runs as an ActionCall.
struct AnimationEvent {
    float Time = 0.0f;
    std::string Path;
    std::string ComponentType;
    std::string Operation;
    OperationArg Argument;

    void Describe(Fields& f) {
        f.Field("time", Time);
        f.Field("path", Path);
        f.Field("component", ComponentType);
        f.Field("operation", Operation);
        f.Field("argument", Argument);
    }
};

}  // namespace islands
