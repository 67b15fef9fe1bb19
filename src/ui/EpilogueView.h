#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/glm.hpp>

namespace islands {

class Camera;

/// The finished island seen whole while the epilogue shows: this object's camera takes over
/// from the player's and goes round `_center` at `_radius` metres out and `_height` up, once
/// every `_period` seconds, looking at it. The player's camera comes back when it goes.
class EpilogueView final : public Component {
public:
    void Describe(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Place();

    Ref<Camera> _playerCamera;
    glm::vec3 _center{0.0f};
    float _radius = 60.0f;
    float _height = 35.0f;
    float _period = 90.0f;
    float _angle = 0.0f;  // radians round the centre
};

}  // namespace islands
