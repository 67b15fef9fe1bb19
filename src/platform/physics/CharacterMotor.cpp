#include "platform/physics/CharacterMotor.h"

#include "platform/base/Log.h"
#include "platform/physics/PhysicsWorld.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace islands {

namespace {

constexpr int MaxPlanes = 3;
constexpr float Epsilon = 1e-5f;

glm::vec3 ClipToPlane(glm::vec3 v, glm::vec3 normal) {
    float into = glm::dot(v, normal);
    return into < 0.f ? v - normal * into : v;
}

// Clips against the newest plane; when that pushes into an older one, the only way left is along
// their crease (a corner between two walls, or a wall meeting the floor).
glm::vec3 ClipToPlanes(glm::vec3 v, const glm::vec3* planes, int count) {
    const glm::vec3& newest = planes[count - 1];
    v = ClipToPlane(v, newest);
    for (int i = 0; i < count - 1; ++i) {
        if (glm::dot(v, planes[i]) >= -Epsilon) continue;
        glm::vec3 crease = glm::cross(planes[i], newest);
        float length = glm::length(crease);
        if (length < 1e-4f) {
            v = ClipToPlane(v, planes[i]);
            continue;
        }
        crease /= length;
        v = crease * glm::dot(v, crease);
        for (int k = 0; k < count - 1; ++k) {
            if (k != i && glm::dot(v, planes[k]) < -Epsilon) return glm::vec3(0.f);
        }
        return v;
    }
    return v;
}

}  // namespace

CharacterMotor::Result CharacterMotor::MoveAndSlide(PhysicsWorld& world, BodyId body,
                                                    glm::vec3 velocity, float dt, glm::vec3 up,
                                                    int maxSlides, bool settle) const {
    Result result;
    result.velocity = velocity;
    glm::vec3 position;
    glm::quat rotation;
    if (!world.GetPose(body, position, rotation)) return result;
    result.position = position;
    if (!(dt > 0.f) || !std::isfinite(dt) || !std::isfinite(glm::dot(velocity, velocity))) {
        Log::Error("CharacterMotor::MoveAndSlide: needs a positive dt and a finite velocity");
        return result;
    }
    float upLength = glm::length(up);
    up = upLength > 1e-6f ? up / upLength : glm::vec3(0.f, 1.f, 0.f);
    const float skin = std::max(_settings.skinWidth, 0.f);
    const float floorCos = std::cos(glm::radians(_settings.slopeLimitDegrees));

    // Something may have moved into the character since the last move; sweeps that start inside
    // a shape report nothing useful, so get out first.
    for (int i = 0; i < 4; ++i) {
        glm::vec3 push = world.ComputeDepenetration(body, position);
        float length = glm::length(push);
        if (length < 1e-6f) break;
        position += push + push / length * skin;
    }

    // Resting right on a floor (placed there, or pushed out onto it) leaves no room to slide over
    // the seam where two floor pieces meet: keep a skin of air underneath.
    if (settle && skin > 0.f) {
        SweepHit below;
        if (world.SweepBody(body, position, position - up * skin, below) && below.distance < skin &&
            glm::dot(below.normal, up) >= floorCos) {
            const float lift = skin - below.distance;
            SweepHit above;
            if (!world.SweepBody(body, position, position + up * lift, above))
                position += up * lift;
        }
    }

    // Steps only happen from a floor: a character in the air hitting a ledge slides down it.
    bool canStep = false;
    if (_settings.stepHeight > 0.f) {
        SweepHit ground;
        canStep = world.SweepBody(body, position, position - up * (2.f * skin), ground) &&
                  glm::dot(ground.normal, up) >= floorCos;
    }

    glm::vec3 planes[MaxPlanes];
    int planeCount = 0;
    glm::vec3 move = velocity * dt;
    for (int slide = 0; slide < maxSlides; ++slide) {
        float length = glm::length(move);
        if (length < 1e-6f) break;
        glm::vec3 direction = move / length;
        SweepHit hit;
        // Looking a skin further finds surfaces we would end up closer to than the skin.
        if (!world.SweepBody(body, position, position + direction * (length + skin), hit)) {
            position += move;
            break;
        }
        float travel = std::clamp(hit.distance - skin, 0.f, length);
        position += direction * travel;
        move = direction * (length - travel);

        glm::vec3 normal = hit.normal;
        if (glm::dot(normal, up) >= floorCos) {
            result.grounded = true;
            result.groundNormal = normal;
            canStep = _settings.stepHeight > 0.f;
        } else {
            if (canStep &&
                TryStepUp(world, body, position, move, up, floorCos, result.groundNormal)) {
                result.grounded = true;
                result.velocity = ClipToPlane(result.velocity, result.groundNormal);
                continue;
            }
            result.hitWall = true;
        }
        bool known = false;
        for (int i = 0; i < planeCount; ++i) {
            if (glm::dot(planes[i], normal) > 0.999f) known = true;
        }
        if (!known) {
            if (planeCount == MaxPlanes) {
                std::copy(planes + 1, planes + MaxPlanes, planes);
                --planeCount;
            }
            planes[planeCount++] = normal;
        }
        move = ClipToPlanes(move, planes, planeCount);
        result.velocity = ClipToPlanes(result.velocity, planes, planeCount);
    }

    // A move along the floor may not touch it this step; standing still on it must still count.
    if (!result.grounded && glm::dot(result.velocity, up) <= 0.f) {
        SweepHit ground;
        if (world.SweepBody(body, position, position - up * (2.f * skin), ground) &&
            glm::dot(ground.normal, up) >= floorCos) {
            result.grounded = true;
            result.groundNormal = ground.normal;
            result.velocity = ClipToPlane(result.velocity, ground.normal);
        }
    }

    world.SetPose(body, position, rotation);
    result.position = position;
    return result;
}

// Up by at most the step height, forward by what is left of the move, then down onto a floor.
// Only a move that gets further forward than sliding would is taken.
bool CharacterMotor::TryStepUp(PhysicsWorld& world, BodyId body, glm::vec3& position,
                               glm::vec3& move, glm::vec3 up, float floorCos,
                               glm::vec3& groundNormal) const {
    const float skin = std::max(_settings.skinWidth, 0.f);
    glm::vec3 across = move - up * glm::dot(move, up);
    float length = glm::length(across);
    if (length < 1e-4f) return false;
    glm::vec3 direction = across / length;

    SweepHit hit;
    float rise = _settings.stepHeight;
    if (world.SweepBody(body, position, position + up * (rise + skin), hit)) {
        rise = std::max(hit.distance - skin, 0.f);
    }
    if (rise < 1e-3f) return false;
    glm::vec3 raised = position + up * rise;

    float travel = length;
    if (world.SweepBody(body, raised, raised + direction * (length + skin), hit)) {
        travel = std::clamp(hit.distance - skin, 0.f, length);
    }
    if (travel < 1e-4f) return false;
    glm::vec3 forward = raised + direction * travel;

    if (!world.SweepBody(body, forward, forward - up * (rise + 2.f * skin), hit) ||
        glm::dot(hit.normal, up) < floorCos) {
        return false;
    }
    glm::vec3 landed = forward - up * std::max(hit.distance - skin, 0.f);
    if (glm::dot(landed - position, up) < 1e-3f) return false;  // no ledge after all
    position = landed;
    move = direction * (length - travel);
    groundNormal = hit.normal;
    return true;
}

}  // namespace islands
