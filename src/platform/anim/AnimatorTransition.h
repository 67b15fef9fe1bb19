#pragma once

#include "platform/anim/AnimatorCondition.h"
#include "platform/content/Fields.h"

#include <string>
#include <vector>

namespace islands {

/// A move from one state ("from"; "Any" or none for every state) to another, taken when
/// every condition holds and, with "hasExitTime", once the state has played "exitTime" of
/// its clip (1 = once through; a looping clip counts on past 1).
struct AnimatorTransition {
    static constexpr const char* AnyState = "Any";

    std::string From;
    std::string To;
    std::vector<AnimatorCondition> Conditions;
    bool HasExitTime = false;
    float ExitTime = 1.0f;
    int FromIndex = -1;  // resolved by the controller; -1 is any state
    int ToIndex = -1;    // -1 names no state: the transition is never taken

    void Describe(Fields& f) {
        f.Field("from", From);
        f.Field("to", To);
        f.Field("conditions", Conditions);
        f.Field("hasExitTime", HasExitTime);
        f.Field("exitTime", ExitTime);
    }
};

}  // namespace islands
