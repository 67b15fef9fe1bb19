#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

union SDL_Event;

namespace islands {

class Input;
class UiSystem;

/// Turns SDL's finger events into the game's Input, as a phone's HUD is played: a touch that
/// lands on one of the interface's buttons (the touch buttons, the quick-slot bar, a panel's)
/// taps it through Input::Click, as a mouse click does; any other touch on the left half of
/// the screen is a virtual stick centred where it landed, and one on the right half looks as
/// it drags. Each finger keeps the part it took when it landed until it lifts.
class TouchInput {
public:
    /// A stick finger this far from where it landed (a share of the screen's height) is at
    /// full travel.
    static constexpr float StickRadius = 0.08f;
    /// A stick finger this close to where it landed (a share of full travel) is centred.
    static constexpr float StickDeadZone = 0.1f;

    /// Applies one event if it is a finger's; false for any other. `screenSize` in pixels.
    bool Handle(const SDL_Event& event, Input& input, UiSystem& ui, glm::vec2 screenSize);
    /// Lifts every finger the game holds (the window lost the focus).
    void ReleaseAll(Input& input);
    /// A finger has touched the screen since the game started.
    bool SawTouch() const { return _sawTouch; }

private:
    enum class Role { Stick, Look, Tapped };
    struct Finger {
        std::int64_t id;
        Role role;
        glm::vec2 origin;  // pixels
    };

    std::vector<Finger> _fingers;
    bool _sawTouch = false;
};

}  // namespace islands
