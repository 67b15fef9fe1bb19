#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace islands {

class Button;
class Canvas;
class Engine;

/// The widgets' engine-wide side (an engine service): the screen size canvases lay out
/// against, and clicks. Each frame, once the input is in, every widget path in
/// Input::Clicks() ("Shop/Close") is resolved to a button under the active scene's canvases
/// and clicked once; a click on a missing or inactive button is logged as info and ignored.
class UiSystem {
public:
    explicit UiSystem(Engine& engine);
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// The window's size in pixels (a headless run keeps the reference 1920x1080).
    glm::vec2 ScreenSize() const { return _screenSize; }
    /// Sizes that are not positive are logged and ignored.
    void SetScreenSize(glm::vec2 size);

    /// The button at a widget path, active or not, or null. The path's first name is a
    /// canvas object's name ("Hud/Shop/Close"); when no canvas has that name the whole path
    /// is looked up below each canvas in turn ("Shop/Close" under the canvas "Hud").
    Button* FindButton(std::string_view path) const;
    /// Clicks the button at the path as the player would; false when none could be clicked.
    bool Click(std::string_view path);

    /// The topmost interactable button of the screen-space canvases under a point in window
    /// pixels (origin at the top-left, y down, as Input::PointerPosition) on a screen of that
    /// size: higher sort orders first, then later widgets in the tree, which are drawn later.
    Button* HitTest(glm::vec2 screenPoint, glm::vec2 screenSize) const;
    Button* HitTest(glm::vec2 screenPoint) const { return HitTest(screenPoint, _screenSize); }

    /// Texts that widgets of the engine make up themselves (a quick slot's item name) in the
    /// player's language: the game hands in its table; without one a name stands for itself.
    using TextSource = std::function<std::string(const std::string& name)>;
    void SetTextSource(TextSource source) { _textSource = std::move(source); }
    std::string GetText(const std::string& name) const {
        return _textSource ? _textSource(name) : name;
    }
    /// The buttons a pad's focus moves through, in the tree's order: of the topmost
    /// screen-space canvas with a clickable button, those under its last child that holds one
    /// (a panel comes after the rest of the HUD, drawn over it, and is what the player works);
    /// buttons placed straight on the canvas count as one block of their own.
    std::vector<Button*> FocusGroup() const;

private:
    /// The enabled screen-space canvases, the one drawn on top first.
    std::vector<Canvas*> CanvasesTopFirst() const;
    void DispatchClicks();

    Engine* _engine;
    glm::vec2 _screenSize{1920.0f, 1080.0f};
    TextSource _textSource;
};

}  // namespace islands
