#pragma once

#include "platform/window/HudFont.h"

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <tuple>

struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace islands {

class AimState;
class Button;
class Canvas;
class Engine;
class Object;
class Picture;

/// Draws the canvases over the scene with Dear ImGui's draw lists: images (colour, and the
/// filled part), buttons and texts, laid out by each widget's UiRect for the window's size.
/// World-space canvases (a receiver's display) go first, projected through the camera, with
/// their texts fitted to their rects; then the screen-space ones, lower sort orders first
/// and the tree in order, as hit tests expect. Needs a current GL context for its whole life.
class HudRenderer {
public:
    /// `fontPath` names the TrueType font of the interface.
    explicit HudRenderer(std::string fontPath = HudFont::DefaultPath);
    ~HudRenderer();
    HudRenderer(const HudRenderer&) = delete;
    HudRenderer& operator=(const HudRenderer&) = delete;

    /// `viewProjection` maps world points to clip space for the world-space canvases. The
    /// crosshair goes over everything while the player plays (`showCrosshair`).
    /// `overlay`, when given, adds Dear ImGui windows over everything (the settings panel).
    void Draw(Engine& engine, glm::ivec2 screenSize, float deltaTime,
              const glm::mat4& viewProjection, bool showCrosshair,
              const std::function<void()>& overlay = {});
    /// Where the pointer is (pixels) and which of its buttons are down (left, right, middle),
    /// for the overlay's widgets; `wheel` is the scroll since the last frame.
    void SetPointer(glm::vec2 position, std::array<bool, 3> buttons, float wheel);
    /// The pad's buttons held for the overlay's widgets (ImGui's gamepad navigation): press
    /// (A), and the D-pad up, down, left, right. Taken at the next Draw.
    void SetPadNavigation(std::array<bool, 5> held) { _padNavigation = held; }
    /// The button the pad's focus is on, outlined in the next Draw only (null: none).
    void SetFocus(const Button* button) { _focus = button; }
    /// The button under a free cursor, lit in the next Draw only (null: none); `pressed`
    /// while the left button holds it down.
    void SetHover(const Button* button, bool pressed) {
        _hover = button;
        _hoverPressed = pressed;
    }

    /// How a button is drawn: its colour lit under the cursor, darker while pressed, grey when
    /// it cannot be clicked. The alpha stays the authored one.
    enum class ButtonLook { Idle, Hovered, Pressed, Disabled };
    static glm::vec4 Tint(const glm::vec4& color, ButtonLook look);

private:
    /// Screen corners (lower-left, lower-right, upper-right, upper-left) of a rect in canvas
    /// units, or false when it cannot be shown.
    using Mapping =
        std::function<bool(glm::vec2 min, glm::vec2 max, std::array<glm::vec2, 4>& corners)>;

    ButtonLook LookOf(const Button& button) const;
    void DrawTree(const Object& object, const Canvas& canvas, glm::vec2 screenSize,
                  const Mapping& map, bool fitText, ImDrawList& list);
    /// The picture's texture, decoded on first use; 0 (said once) when it cannot be read.
    unsigned TextureOf(const Picture& picture);

    /// The aim's reach and the weapons' hits, at the screen's centre.
    static void DrawCrosshair(const AimState& aim, glm::vec2 screen, ImDrawList& list);

    /// Rasterises the font for a window this tall when the last one was for another size.
    void FitFont(float screenHeight);
    /// Every text goes through here, in logical order: `size` in pixels, or, with `fit`, as
    /// large as fits the box. `alignment` counts left to right, then top to bottom (0 is the
    /// upper left). Text of any length draws: what does not fit the box is cut with an ellipsis.
    static constexpr float MinFitPixels = 4.0f;
    void DrawText(ImDrawList& list, glm::vec2 min, glm::vec2 max, const std::string& text,
                  float size, int alignment, const glm::vec4& color, bool fit) const;
    /// A right-to-left text wrapped to `wrap` pixels at `size`, as drawn, one line a row.
    const std::string& DisplayLines(const std::string& text, float size, float wrap) const;

    ImGuiContext* _context = nullptr;
    ImFont* _font = nullptr;
    std::string _fontPath;
    float _fontPixels = 0.0f;
    mutable std::map<std::tuple<std::string, float, float>, std::string> _displayLines;
    const Button* _focus = nullptr;
    const Button* _hover = nullptr;
    bool _hoverPressed = false;
    std::map<const Picture*, unsigned> _textures;
    std::array<bool, 5> _padNavigation{};
};

}  // namespace islands
