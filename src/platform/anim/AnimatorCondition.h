#pragma once

#include "platform/content/Fields.h"
#include "platform/core/EnumNames.h"

#include <array>
#include <string>
#include <string_view>

namespace islands {

/// True: a bool is true or a trigger is set. False: a bool is false. Greater, Less: a float
/// or int against the threshold. Equals, NotEquals: an int against the threshold.
enum class AnimatorConditionMode { True, False, Greater, Less, Equals, NotEquals };

template <>
struct EnumNames<AnimatorConditionMode> {
    static constexpr std::array<std::string_view, 6> Names{"True", "False",  "Greater",
                                                           "Less", "Equals", "NotEquals"};
};

/// {"parameter": "Hide", "mode": "True"} or {"parameter": "Speed", "mode": "Greater",
/// "threshold": 0.1}.
struct AnimatorCondition {
    std::string Parameter;
    AnimatorConditionMode Mode = AnimatorConditionMode::True;
    float Threshold = 0.0f;
    int ParameterIndex = -1;  // resolved by the controller; -1 names no parameter

    void Describe(Fields& f) {
        f.Field("parameter", Parameter);
        f.Field("mode", Mode);
        f.Field("threshold", Threshold);
    }
};

}  // namespace islands
