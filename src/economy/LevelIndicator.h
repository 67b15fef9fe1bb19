#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace islands {

class Text;

/// The island level on the HUD.
class LevelIndicator final : public Component {
public:
    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(int level);
    Text* _levelText = nullptr;
    ScopedSubscription _subscription;
};

}  // namespace islands
