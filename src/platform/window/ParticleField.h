#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace islands {

class Engine;
class ParticleEmitter;

/// The particles of every ParticleEmitter in the engine's scenes, moved on each frame by the
/// window. It keeps its own random numbers and only reads the scenes, so whatever it shows,
/// a run plays the same with or without it.
class ParticleField {
public:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
        float gravity;
        float size, endSize;
        glm::vec4 color, endColor;

        float Progress() const { return age / lifetime; }
        float CurrentSize() const;
        glm::vec4 CurrentColor() const;
    };

    /// No more than this many at once; the oldest make room.
    static constexpr std::size_t MaxParticles = 4000;

    /// Emits for every shown emitter and moves every particle on by `seconds`.
    void Update(Engine& engine, float seconds);
    const std::vector<Particle>& Particles() const { return _particles; }

private:
    struct EmitterState {
        glm::vec3 lastPosition{0.0f};
        float owed = 0.0f;  // fractions of a particle carried to the next frame
        bool shown = false;
        bool seen = false;  // found this frame
    };

    /// `count` particles from `at`, or, with `stream` and a line, along the emitter's line.
    void Emit(const ParticleEmitter& emitter, glm::vec3 at, int count, bool stream);
    float Unit();
    glm::vec3 Direction(float upward);

    std::vector<Particle> _particles;
    std::unordered_map<const ParticleEmitter*, EmitterState> _emitters;
    std::uint64_t _random = 0x2545F4914F6CDD1Dull;
};

}  // namespace islands
