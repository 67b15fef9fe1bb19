#pragma once

#include "platform/core/Component.h"

namespace islands {

class Renderer;

/// Once armed, removes its object (or only deactivates it) when its renderer drops out of
/// the camera's view: debris and pieces that nobody looks at any more.
class DestroyWhenInvisible final : public Component {
public:
    void Activate(bool activate) { _isActive = activate; }
    bool IsArmed() const { return _isActive; }

    void Describe(Fields& f) override;
    void Start() override;
    void LateUpdate() override;

private:
    bool _disable = false;
    bool _activateOnStart = false;
    bool _isActive = false;
    bool _wasVisible = false;
    Renderer* _renderer = nullptr;
};

}  // namespace islands
