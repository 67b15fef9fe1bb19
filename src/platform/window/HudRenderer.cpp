#include "platform/window/HudRenderer.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

namespace islands {

namespace {

constexpr float Pi = 3.14159265358979f;

// The built-in font is rasterised once this tall and scaled to each text's size.
constexpr float FontPixels = 32.0f;

ImU32 ToColor(const glm::vec4& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

void DrawRadial(ImDrawList& list, ImVec2 min, ImVec2 max, float amount, ImU32 color) {
    const ImVec2 center((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
    const float radius = std::max(max.x - min.x, max.y - min.y);
    // Clockwise from the top, clipped to the image's rect.
    list.PushClipRect(min, max, true);
    const int steps = std::max(2, static_cast<int>(48 * amount));
    list.PathLineTo(center);
    for (int i = 0; i <= steps; ++i) {
        const float a =
            -Pi * 0.5f + Pi * 2.0f * amount * static_cast<float>(i) / static_cast<float>(steps);
        list.PathLineTo(ImVec2(center.x + std::cos(a) * radius, center.y + std::sin(a) * radius));
    }
    list.PathFillConvex(color);
    list.PopClipRect();
}

}  // namespace

HudRenderer::HudRenderer() {
    IMGUI_CHECKVERSION();
    _context = ImGui::CreateContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImFontConfig config;
    config.SizePixels = FontPixels;
    _font = io.Fonts->AddFontDefault(&config);
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

HudRenderer::~HudRenderer() {
    ImGui::SetCurrentContext(_context);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(_context);
}

void HudRenderer::DrawTree(const Object& object, const Canvas& canvas, glm::vec2 screenSize,
                           ImDrawList& list) {
    if (!object.ActiveInHierarchy()) return;
    // A canvas inside another is drawn in its own sort order.
    if (&object != &canvas.GetObject() && object.GetComponent<Canvas>()) return;
    if (const UiRect* rect = object.GetComponent<UiRect>()) {
        const float scale = canvas.ScaleFactor(screenSize);
        const WidgetRect r = rect->Rect(screenSize);
        // Canvas units have y up from the bottom; the screen has y down from the top.
        const ImVec2 min(r.Min.x * scale, screenSize.y - r.Max.y * scale);
        const ImVec2 max(r.Max.x * scale, screenSize.y - r.Min.y * scale);
        const Image* image = object.GetComponent<Image>();
        const Button* button = object.GetComponent<Button>();
        if (image && image->IsActiveAndEnabled()) {
            glm::vec4 color = image->Color();
            if (const Sprite* sprite = image->GetSprite()) color *= sprite->Color();
            if (button && !button->CanBeClicked()) color *= glm::vec4(0.6f, 0.6f, 0.6f, 1.0f);
            const float amount = image->FillAmount();
            switch (image->FillMethod()) {
                case ImageFill::None:
                    list.AddRectFilled(min, max, ToColor(color));
                    break;
                case ImageFill::Horizontal:
                    list.AddRectFilled(min, ImVec2(min.x + (max.x - min.x) * amount, max.y),
                                       ToColor(color));
                    break;
                case ImageFill::Vertical:
                    list.AddRectFilled(ImVec2(min.x, max.y - (max.y - min.y) * amount), max,
                                       ToColor(color));
                    break;
                case ImageFill::Radial:
                    if (amount > 0.0f) DrawRadial(list, min, max, amount, ToColor(color));
                    break;
            }
        } else if (button && button->IsActiveAndEnabled()) {
            list.AddRectFilled(min, max,
                               ToColor(button->CanBeClicked() ? glm::vec4(0.25f, 0.3f, 0.4f, 0.9f)
                                                              : glm::vec4(0.3f, 0.3f, 0.3f, 0.7f)));
        }
        const Text* text = object.GetComponent<Text>();
        if (text && text->IsActiveAndEnabled() && !text->String().empty()) {
            const float size = text->FontSize() * scale;
            const float wrap = std::max(1.0f, max.x - min.x);
            const char* begin = text->String().c_str();
            const char* end = begin + text->String().size();
            const ImVec2 extent = _font->CalcTextSizeA(size, FLT_MAX, wrap, begin, end);
            const int align = static_cast<int>(text->Alignment());
            const float fx = static_cast<float>(align % 3) * 0.5f,
                        fy = static_cast<float>(align / 3) * 0.5f;
            const ImVec2 pos(min.x + (max.x - min.x - extent.x) * fx,
                             min.y + (max.y - min.y - extent.y) * fy);
            list.AddText(_font, size, ImVec2(std::floor(pos.x), std::floor(pos.y)),
                         ToColor(text->Color()), begin, end, wrap);
        }
    }
    for (const Object* child : object.Children()) DrawTree(*child, canvas, screenSize, list);
}

void HudRenderer::Draw(Engine& engine, glm::ivec2 size, float deltaTime) {
    if (size.x <= 0 || size.y <= 0) return;
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(size.x), static_cast<float>(size.y));
    io.DeltaTime = deltaTime > 0.0f ? deltaTime : 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();

    std::vector<Canvas*> canvases;
    engine.PersistentScene().FindComponents(canvases);
    engine.ActiveScene().FindComponents(canvases);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortOrder() < b->SortOrder();
    });
    const glm::vec2 screen(size);
    for (const Canvas* canvas : canvases) {
        if (!canvas->IsActiveAndEnabled() || canvas->Mode() != CanvasMode::ScreenSpaceOverlay)
            continue;
        DrawTree(canvas->GetObject(), *canvas, screen, list);
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace islands
