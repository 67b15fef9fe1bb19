#pragma once

#include "platform/core/Component.h"

#include <glm/vec2.hpp>

namespace islands {

class UiRect;

/// Other anchors for a HUD widget on a screen taller than it is wide (a phone held upright,
/// a 720x1280 window): the widget takes them while the screen is portrait and its authored
/// ones again when it turns back.
class PortraitAnchors final : public Component {
public:
    void Describe(Fields& f) override;
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    /// Whether the widget stands in its portrait place now.
    bool Portrait() const { return _portrait; }

private:
    void Apply(bool portrait);

    glm::vec2 _portraitAnchorMin{0.0f};
    glm::vec2 _portraitAnchorMax{1.0f};
    UiRect* _rect = nullptr;
    glm::vec2 _landscapeMin{0.0f};
    glm::vec2 _landscapeMax{1.0f};
    bool _portrait = false;
};

}  // namespace islands
