#pragma once

#include "boss/FantomState.h"

namespace islands {

/// The end: no more reacting to damage, and the death is carried out.
class DeathFantomState final : public FantomState {
public:
    void OnStart(FantomStateController& controller) override;
};

}  // namespace islands
