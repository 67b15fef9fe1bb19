#pragma once

#include "boss/FantomState.h"
#include "platform/core/Event.h"

namespace islands {

/// The entrance: the boss flies straight to its end point, then the fight begins. Its hits
/// are not heard and its bar not shown yet, but a boss whose health runs out on the way dies
/// there and then.
class AppearanceFantomState final : public FantomState {
public:
    void OnStart(FantomStateController& controller) override;
    void OnEnd() override;
    void Tick() override;

private:
    ScopedSubscription _aliveChanged;
};

}  // namespace islands
