#pragma once

#include <glm/glm.hpp>

namespace islands {

class Engine;

/// Scene-wide look settings (an engine service): the ambient light colour.
class RenderSettings {
public:
    explicit RenderSettings(Engine&) {}
    const glm::vec4& AmbientLight() const { return _ambientLight; }
    void SetAmbientLight(const glm::vec4& colour) { _ambientLight = colour; }

private:
    glm::vec4 _ambientLight{0.5f, 0.5f, 0.55f, 1.0f};
};

}  // namespace islands
