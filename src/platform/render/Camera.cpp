/*
 * Keeps a list of the enabled cameras, finds the main one by tag and tests boxes against its view.
 * Lens values pass through Sanitize() or the check in SetClipPlanes(), and both mark the cached
 * frustum planes dirty. Sees() gets the planes from Planes(), which rebuilds them only after a
 * lens or transform change.
 */
#include "platform/render/Camera.h"

#include "platform/base/Log.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/PerRun.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace islands {
namespace {

// Enabled cameras, in the order they were enabled: a handful, so Main() stays cheap for
// checks that run on every renderer every frame.
PerRun<std::vector<Camera*>> g_cameras;

}  // namespace

void Camera::Describe(Fields& f) {
    f.Field("_fieldOfView", _fieldOfView);
    f.Field("_aspect", _aspect);
    f.Field("_near", _near);
    f.Field("_far", _far);
}

void Camera::Awake() {
    // Describe() binds the lens fields without range checks, so they are put in order here.
    Sanitize();
}

void Camera::OnEnable() {
    g_cameras.Get().push_back(this);
}

void Camera::OnDisable() {
    std::erase(g_cameras.Get(), this);
}

Camera* Camera::Main() {
    // The tag is compared on every call, so retagging an object takes effect at once.
    for (Camera* c : g_cameras.Get()) {
        if (c->GetObject().CompareTag(MainCameraTag)) return c;
    }
    return nullptr;
}

void Camera::Sanitize() {
    // NaN is tested first because clamp would pass it through.
    _fieldOfView = std::isnan(_fieldOfView) ? 60.0f : std::clamp(_fieldOfView, 1.0f, 179.0f);
    // The negated comparisons here and below also catch NaN, which fails every ordered comparison.
    if (!(_aspect > 0.0f) || !std::isfinite(_aspect)) _aspect = 16.0f / 9.0f;
    if (!(_near > 0.0f) || !std::isfinite(_near)) _near = 0.3f;
    // Runs after the near distance is settled, since it depends on it. A near of 0.3 falls back to
    // a far of 1000, a near of 800 to 1600.
    if (!(_far > _near) || !std::isfinite(_far)) _far = std::max(_near * 2.0f, 1000.0f);
    _planesDirty = true;
}

void Camera::SetFieldOfView(float degrees) {
    _fieldOfView = degrees;
    Sanitize();
}

void Camera::SetAspect(float aspect) {
    _aspect = aspect;
    Sanitize();
}

void Camera::SetClipPlanes(float nearDistance, float farDistance) {
    if (!(nearDistance > 0.0f && farDistance > nearDistance)) {
        Log::Error("Camera '{}': clip planes {}..{} are not 0 < near < far; keeping {}..{}.",
                   GetObject().Path(), nearDistance, farDistance, _near, _far);
        return;
    }
    _near = nearDistance;
    _far = farDistance;
    _planesDirty = true;
}

const std::array<Camera::Plane, 6>& Camera::Planes() const {
    const Transform& t = GetTransform();
    // The dirty flag covers lens changes and the version covers the transform, so both must match
    // to reuse the planes.
    if (!_planesDirty && _planesVersion == t.Version()) return _planes;
    const glm::vec3 eye = t.Position();
    const glm::quat rot = t.Rotation();
    const glm::vec3 forward = rot * glm::vec3(0, 0, 1);
    const float halfV = glm::radians(_fieldOfView) * 0.5f;
    // The aspect scales the tangent, not the angle: 60 degrees at 16:9 gives half angles of 30 and
    // about 45.7.
    const float halfH = std::atan(std::tan(halfV) * _aspect);
    // Side planes pass through the eye; their inward normals lean towards the view axis.
    const glm::vec3 left = rot * glm::vec3(std::cos(halfH), 0.0f, std::sin(halfH));
    const glm::vec3 right = rot * glm::vec3(-std::cos(halfH), 0.0f, std::sin(halfH));
    const glm::vec3 bottom = rot * glm::vec3(0.0f, std::cos(halfV), std::sin(halfV));
    const glm::vec3 top = rot * glm::vec3(0.0f, -std::cos(halfV), std::sin(halfV));
    // The near and far planes face each other, so the far one negates both its normal and its
    // offset.
    _planes = {Plane{forward, glm::dot(forward, eye) + _near},
               Plane{-forward, -(glm::dot(forward, eye) + _far)},
               Plane{left, glm::dot(left, eye)},
               Plane{right, glm::dot(right, eye)},
               Plane{bottom, glm::dot(bottom, eye)},
               Plane{top, glm::dot(top, eye)}};
    _planesVersion = t.Version();
    _planesDirty = false;
    return _planes;
}

bool Camera::Sees(const Bounds& bounds) const {
    if (bounds.Empty()) return false;
    for (const Plane& p : Planes()) {
        // The corner furthest along the normal: if even it is outside, the whole box is.
        const glm::vec3 far(p.normal.x >= 0.0f ? bounds.Max.x : bounds.Min.x,
                            p.normal.y >= 0.0f ? bounds.Max.y : bounds.Min.y,
                            p.normal.z >= 0.0f ? bounds.Max.z : bounds.Min.z);
        if (glm::dot(p.normal, far) < p.offset) return false;
    }
    return true;
}

bool Camera::Sees(const glm::vec3& point) const {
    // With both corners at the point, the furthest corner is the point itself.
    return Sees(Bounds{point, point});
}

ISLANDS_REGISTER_COMPONENT(Camera)

}  // namespace islands
