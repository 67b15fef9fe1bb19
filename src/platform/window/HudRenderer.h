#pragma once

#include <glm/glm.hpp>

struct ImDrawList;
struct ImFont;
struct ImGuiContext;

namespace islands {

class Canvas;
class Engine;
class Object;

/// Draws the screen-space canvases over the scene with Dear ImGui's draw lists: images
/// (colour, and the filled part), buttons and texts, laid out by each widget's UiRect for
/// the window's size, lower sort orders first and the tree in order, as hit tests expect.
/// Needs a current GL context for its whole life.
class HudRenderer {
public:
    HudRenderer();
    ~HudRenderer();
    HudRenderer(const HudRenderer&) = delete;
    HudRenderer& operator=(const HudRenderer&) = delete;

    void Draw(Engine& engine, glm::ivec2 screenSize, float deltaTime);

private:
    void DrawTree(const Object& object, const Canvas& canvas, glm::vec2 screenSize,
                  ImDrawList& list);

    ImGuiContext* _context = nullptr;
    ImFont* _font = nullptr;
};

}  // namespace islands
