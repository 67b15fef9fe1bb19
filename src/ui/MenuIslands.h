#pragma once

#include "platform/core/Component.h"
#include "platform/tween/AnimationCurve.h"

#include <vector>

namespace islands {

class FloatingAnim;

/// Sets the menu's islands hovering one after another, a second apart.
class MenuIslands final : public Component {
public:
    void Describe(Fields& f) override;
    void Start() override;

private:
    Routine StartFloating();

    std::vector<FloatingAnim*> _islands;
    AnimationCurve _ease{{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}};
};

}  // namespace islands
