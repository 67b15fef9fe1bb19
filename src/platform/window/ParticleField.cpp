/*
 * Simulates particles in one flat list, oldest first, and feeds it from the emitters found in the
 * persistent and active scenes. Update first ages, moves and removes what exists, then lets each
 * emitter add more through Emit, so new particles take their first step in the next frame. What an
 * emitter needs between frames (last position, owed fraction, whether it was shown) is kept by its
 * address and dropped once the scenes no longer hold it.
 */
#include "platform/window/ParticleField.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEmitter.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace islands {

namespace {

// An emitter that moved further than this in a frame was put somewhere, not carried: it
// leaves no trail across the gap.
constexpr float MaxTrailStep = 5.0f;

// The line's points in the world, first to last.
bool LineEnds(const LineRenderer& line, glm::vec3& first, glm::vec3& last) {
    // On false the two outputs are left alone, and callers fall back to the emitter's own
    // position.
    if (!line.IsActiveAndEnabled() || line.PositionCount() < 2) return false;
    const glm::mat4 toWorld =
        line.UseWorldSpace() ? glm::mat4(1.0f) : line.GetObject().GetTransform().LocalToWorld();
    first = glm::vec3(toWorld * glm::vec4(line.Positions().front(), 1.0f));
    last = glm::vec3(toWorld * glm::vec4(line.Positions().back(), 1.0f));
    return true;
}

}  // namespace

float ParticleField::Particle::CurrentSize() const {
    // Size 0.2 growing to 0.6 is 0.3 a quarter of the way through the lifetime.
    return size + (endSize - size) * Progress();
}

glm::vec4 ParticleField::Particle::CurrentColor() const {
    return color + (endColor - color) * Progress();
}

float ParticleField::Unit() {
    // xorshift64*: the window's own numbers, never the game's.
    _random ^= _random >> 12;
    _random ^= _random << 25;
    _random ^= _random >> 27;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and cannot round up to 1.
    // The state must never be zero, as the shifts would keep it there.
    return static_cast<float>((_random * 0x2545F4914F6CDD1Dull) >> 40) /
           static_cast<float>(1u << 24);
}

glm::vec3 ParticleField::Direction(float upward) {
    // An even height plus an even angle spreads directions evenly over the sphere; two even angles
    // would crowd the poles.
    const float z = Unit() * 2.0f - 1.0f;
    const float a = Unit() * glm::two_pi<float>();
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    glm::vec3 d(r * std::cos(a), z, r * std::sin(a));
    // Lifts downward directions only: y = -0.6 becomes 0 at upward 0.5 and 0.6 at upward 1. The
    // result is not normalised again, so a half-lifted particle is slower.
    d.y = d.y + (std::abs(d.y) - d.y) * std::clamp(upward, 0.0f, 1.0f);
    return d;
}

void ParticleField::Emit(const ParticleEmitter& emitter, glm::vec3 at, int count, bool stream) {
    glm::vec3 first(0.0f), last(0.0f);
    const bool streams = stream && emitter.Line() && LineEnds(*emitter.Line(), first, last);
    for (int i = 0; i < count; ++i) {
        // Particles are appended and removal keeps their order, so the front is the oldest.
        if (_particles.size() >= MaxParticles) _particles.erase(_particles.begin());
        Particle p{};
        // Varies from 0.75 to 1.25 times the emitter's lifetime, which must be above zero because
        // Progress and the stream velocity divide by it.
        p.lifetime = emitter.Lifetime() * (0.75f + 0.5f * Unit());
        p.gravity = emitter.Gravity();
        p.size = emitter.Size();
        p.endSize = emitter.EndSize();
        p.color = emitter.Color();
        p.endColor = emitter.EndColor();
        if (streams) {
            // Starts about the far end and reaches the near one as it dies.
            p.position = last + Direction(0.0f) * (emitter.Speed() * 0.08f);
            // A gap of 6 over a lifetime of 1.5 gives a speed of 4. Gravity is still applied in
            // Update, so only a weightless particle arrives exactly.
            p.velocity = (first - p.position) / p.lifetime;
        } else {
            p.position = at;
            p.velocity = Direction(emitter.Upward()) * emitter.Speed() * (0.5f + 0.5f * Unit());
        }
        _particles.push_back(p);
    }
}

void ParticleField::Update(Engine& engine, float seconds) {
    seconds = std::max(seconds, 0.0f);
    for (Particle& p : _particles) {
        p.age += seconds;
        p.velocity.y -= p.gravity * seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    std::vector<ParticleEmitter*> emitters;
    engine.PersistentScene().FindComponents(emitters);
    engine.ActiveScene().FindComponents(emitters);
    // Marks are cleared here, set for each emitter found, and the unmarked are erased at the end
    // without touching an emitter that may be gone.
    for (auto& [emitter, state] : _emitters) state.seen = false;
    for (const ParticleEmitter* emitter : emitters) {
        EmitterState& state = _emitters[emitter];
        state.seen = true;
        const bool shown = emitter->IsActiveAndEnabled();
        const glm::vec3 at = emitter->GetObject().GetTransform().Position();
        // Following the position while hidden and clearing `shown` means the next appearance
        // starts with a burst, not a trail.
        if (!shown) {
            state.shown = false;
            state.lastPosition = at;
            continue;
        }
        float due = state.owed + emitter->Rate() * seconds;
        if (state.shown) {
            const float moved = glm::distance(at, state.lastPosition);
            if (moved < MaxTrailStep) {
                // A trail is laid along the way the emitter came, not heaped where it is.
                const float along = emitter->RatePerMetre() * moved;
                const int trail = static_cast<int>(along);
                for (int i = 0; i < trail; ++i) {
                    // Each particle gets its own slot with a random place in it. At 3 per metre
                    // over 1.5 metres, `along` is 4.5: four are laid and the half left over joins
                    // `due`.
                    const float t = (static_cast<float>(i) + Unit()) / std::max(along, 1.0f);
                    Emit(*emitter, glm::mix(state.lastPosition, at, t), 1, false);
                }
                due += along - static_cast<float>(trail);
            }
        } else {
            glm::vec3 first(0.0f), last(0.0f);
            const bool line = emitter->Line() && LineEnds(*emitter->Line(), first, last);
            // A burst goes off where a beam strikes, or at the emitter.
            Emit(*emitter, line ? last : at, emitter->Burst(), false);
        }
        const int now = static_cast<int>(due);
        Emit(*emitter, at, now, true);
        // With 2.75 due, two are emitted and 0.75 carried over, so low rates still emit at high
        // frame rates.
        state.owed = due - static_cast<float>(now);
        state.shown = true;
        state.lastPosition = at;
    }
    std::erase_if(_emitters, [](const auto& entry) { return !entry.second.seen; });
}

}  // namespace islands
