#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace islands {

/// Keeps its object at another object's world position, leaving its rotation alone.
class CopyPositionConstrain final : public Component {
public:
    Ref<Object> target;

    void Describe(Fields& f) override;
    void Update() override;
};

}  // namespace islands
