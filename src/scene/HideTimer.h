#pragma once

#include "platform/core/Component.h"

namespace islands {

/// Deactivates its own object a while after each activation (a notice that fades out).
class HideTimer final : public Component {
public:
    void Describe(Fields& f) override;
    void OnEnable() override;
    void Update() override;

private:
    float _hideTimeSec = 2.0f;
    float _timer = 0.0f;
};

}  // namespace islands
