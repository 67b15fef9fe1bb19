#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace islands {

/// Invisible walls that stand until the chunk after their level is ready.
class BorderColliders final : public Component {
public:
    void Describe(Fields& f) override;
    void Start() override;

private:
    int _levelIndex = 0;
    ScopedSubscription _subscription;
};

}  // namespace islands
