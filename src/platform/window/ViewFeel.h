#pragma once

#include <glm/glm.hpp>

namespace islands {

/// How the view moves with the body, for the window only: a bob while walking, a dip when
/// landing, and a wider view while running. It reads where the eyes went each frame and
/// moves only what is drawn, never the camera, so the game plays the same with it or
/// without it (the camera's own shake stays the game's).
class ViewFeel {
public:
    /// Metres the eyes rise and fall at a walk, and the stride that makes one step.
    static constexpr float BobHeight = 0.035f;
    static constexpr float StrideMetres = 1.1f;
    /// Degrees the view widens while running (faster than RunSpeed across the ground).
    static constexpr float RunKick = 6.0f;
    static constexpr float RunSpeed = 5.5f;
    /// How long a landing's dip lasts, and how deep it goes at most.
    static constexpr float DipSeconds = 0.32f;
    static constexpr float MaxDip = 0.12f;

    /// Where the eyes are now, `seconds` after the last call (0 while the game stands still).
    void Update(glm::vec3 eye, float seconds);
    /// Where to draw from, relative to the eyes: x to the right, y up, in metres.
    glm::vec2 Offset() const { return _offset; }
    /// Degrees to add to the camera's field of view.
    float FieldOfViewKick() const { return _kick; }

private:
    glm::vec3 _last{0.0f};
    bool _started = false;
    float _lastFall = 0.0f;  // vertical speed of the frame before, metres a second
    float _phase = 0.0f;
    float _bob = 0.0f;  // how much of the bob shows, 0..1
    float _dip = 0.0f, _dipAge = DipSeconds;
    float _kick = 0.0f;
    glm::vec2 _offset{0.0f};
};

}  // namespace islands
