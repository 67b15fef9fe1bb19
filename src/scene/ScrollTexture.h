#pragma once

#include "platform/core/Component.h"

namespace islands {

class Renderer;

/// Scrolls the texture of its object's renderer with game time (water, conveyor belts).
class ScrollTexture final : public Component {
public:
    float ScrollX = 0.5f;  // texture offset units per second
    float ScrollY = 0.5f;

    Renderer* Rend();

    void Describe(Fields& f) override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    Renderer* _rend = nullptr;
    // The renderer has a material instance of its own while this scrolls it; dropping it
    // puts the shared material, unscrolled, back.
    bool _mat = false;
};

}  // namespace islands
