#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace islands {

/// A scene trigger's action that moves the factory vehicle on by a station and clears away
/// what stood in its way.
class FactoryTriggerHandler final : public Component {
public:
    void OnTrigger();

    void Describe(Fields& f) override;

private:
    std::vector<Ref<Object>> _objectsToDisable;
};

}  // namespace islands
