#pragma once

#include "platform/core/Component.h"

#include <glm/glm.hpp>
#include <vector>

namespace islands {

class UiRect;

/// Drifts interface background layers right for one period and back left for the next, then
/// snaps them home and repeats; deeper layers (higher index) move faster.
class Parallacs final : public Component {
public:
    void Describe(Fields& f) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine MoveRoutine(bool right);

    float _baseSpeed = 10.0f;  // interface units per second
    float _layerSpeedRatio = 0.5f;
    float _periodSec = 5.0f;
    std::vector<UiRect*> _layers;
    std::vector<glm::vec2> _defaultPositions;
};

}  // namespace islands
