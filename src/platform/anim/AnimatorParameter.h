#pragma once

#include "platform/content/Fields.h"
#include "platform/core/EnumNames.h"

#include <array>
#include <string>
#include <string_view>

namespace islands {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

template <>
struct EnumNames<AnimatorParameterType> {
    static constexpr std::array<std::string_view, 4> Names{"Bool", "Float", "Int", "Trigger"};
};

/// A named input of an animator controller and the value it starts with:
/// {"name": "Speed", "type": "Float", "default": 0.5}.
struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Bool;
    OperationArg Default;

    void Describe(Fields& f) {
        f.Field("name", Name);
        f.Field("type", Type);
        f.Field("default", Default);
    }
};

}  // namespace islands
