#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>

namespace islands {

class SpriteRenderer;

/// A receiver's lamp: lit while the player holds enough to fill every demand.
class SpriteLight final : public Component {
public:
    void SetEnable(bool enable) { GetObject().SetActive(enable); }
    void SetLight(bool isOn);
    SpriteRenderer* Rend();
    bool IsOn() const { return _isOn; }

    void Describe(Fields& f) override;

private:
    glm::vec4 _onColor{0.2f, 1.0f, 0.2f, 1.0f};
    glm::vec4 _offColor{1.0f, 0.2f, 0.2f, 1.0f};
    SpriteRenderer* _rend = nullptr;
    bool _isOn = false;
};

}  // namespace islands
