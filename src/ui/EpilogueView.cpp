/*
 * Moves its object in a circle around a centre point, facing that point, while the player's camera
 * is switched off. Enabling starts the circle from the same place each time, and disabling gives
 * the player's camera back.
 */
#include "ui/EpilogueView.h"

#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

#include <cmath>

namespace islands {

void EpilogueView::Describe(Fields& f) {
    f.Field("_playerCamera", _playerCamera);
    f.Field("_center", _center);
    f.Field("_radius", _radius, Fields::Range::Positive(10000.0));
    f.Field("_height", _height);
    // Seconds for one full turn. Update divides by it, so the range keeps it above zero.
    f.Field("_period", _period, Fields::Range::Positive(1e6));
}

void EpilogueView::OnEnable() {
    // The main camera is the first enabled one: the player's steps aside for this one.
    if (Camera* player = _playerCamera.Get()) player->SetEnabled(false);
    _angle = 0.0f;
    // Placed at once, so the view does not wait for the first Update to be in position.
    Place();
}

void EpilogueView::OnDisable() {
    if (Camera* player = _playerCamera.Get()) player->SetEnabled(true);
}

void EpilogueView::Update() {
    constexpr float Turn = 6.28318530718f;
    // Wrapped at a full turn to keep the angle small. With a period of 60, one second adds 6
    // degrees.
    _angle = std::fmod(_angle + Turn * GetEngine().GetTime().DeltaTime() / _period, Turn);
    Place();
}

// Angle 0 lies at the centre's -z side, and a quarter turn later the object is on the +x side.
void EpilogueView::Place() {
    Transform& t = GetObject().GetTransform();
    t.SetPosition(_center +
                  glm::vec3(std::sin(_angle) * _radius, _height, -std::cos(_angle) * _radius));
    t.LookAt(_center);
}

ISLANDS_REGISTER_COMPONENT(EpilogueView)

}  // namespace islands
