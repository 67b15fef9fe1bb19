#pragma once

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>

namespace islands {

/// A perspective view along its object's forward axis (+Z): a vertical field of view in
/// degrees, an aspect ratio (width over height) and near and far distances. Renderers ask
/// the main camera whether it sees them.
class Camera final : public Component {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    void Describe(Fields& f) override;

    /// The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* Main();

    float FieldOfView() const { return _fieldOfView; }
    /// Degrees, kept within 1..179.
    void SetFieldOfView(float degrees);
    float Aspect() const { return _aspect; }
    void SetAspect(float aspect);
    float NearClip() const { return _near; }
    float FarClip() const { return _far; }
    /// Keeps 0 < near < far.
    void SetClipPlanes(float nearDistance, float farDistance);

    /// Whether any part of the box may lie inside the view. Boxes near the frustum's edges
    /// can count as seen when they are just outside; none inside is ever missed.
    bool Sees(const Bounds& bounds) const;
    bool Sees(const glm::vec3& point) const;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    struct Plane {
        glm::vec3 normal;  // pointing into the view
        float offset;      // dot(normal, p) >= offset inside
    };
    const std::array<Plane, 6>& Planes() const;
    void Sanitize();

    float _fieldOfView = 60.0f;
    float _aspect = 16.0f / 9.0f;
    float _near = 0.3f;
    float _far = 1000.0f;
    mutable std::array<Plane, 6> _planes{};
    mutable std::uint32_t _planesVersion = 0;
    mutable bool _planesDirty = true;
};

}  // namespace islands
