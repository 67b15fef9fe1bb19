#include "platform/window/HudRenderer.h"

#include "platform/window/HudFont.h"

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/render/AimState.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextShaping.h"
#include "platform/ui/UiRect.h"

#include <GL/gl.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <stb_image.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace islands {

namespace {

constexpr float Pi = 3.14159265358979f;

// The font is rasterised this tall for a 1080-line window, and again whenever the window's
// height changes by more than a step, so texts stay sharp from 720p to 1440p and beyond.
constexpr float FontPixelsAt1080 = 40.0f;
constexpr float FontStepPixels = 4.0f;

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

// Whether the scene already drawn hides a point (in clip space): world panels are drawn over
// the scene, so one behind a wall or under the ground would otherwise show through it.
bool Hidden(const glm::vec4& clip, glm::ivec2 size) {
    if (clip.w <= 1e-3f) return true;
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    if (std::abs(ndc.x) > 1.0f || std::abs(ndc.y) > 1.0f || ndc.z > 1.0f) return false;
    const int x = std::clamp(static_cast<int>((ndc.x * 0.5f + 0.5f) * static_cast<float>(size.x)),
                             0, size.x - 1);
    const int y = std::clamp(static_cast<int>((ndc.y * 0.5f + 0.5f) * static_cast<float>(size.y)),
                             0, size.y - 1);
    float depth = 1.0f;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth + 1e-4f < ndc.z * 0.5f + 0.5f;
}

}  // namespace

void HudRenderer::DrawCrosshair(const AimState& aim, glm::vec2 screen, ImDrawList& list) {
    // Sized by the window's height, so it looks the same at any resolution.
    const float unit = screen.y / 720.0f;
    const ImVec2 c(std::floor(screen.x * 0.5f), std::floor(screen.y * 0.5f));
    const bool on = aim.OnTarget();
    const float gap = std::round((on ? 4.0f : 6.0f) * unit);
    const float length = std::round((on ? 7.0f : 6.0f) * unit);
    // Whole pixels wide and on whole pixels, so the ticks stay crisp.
    const float half = std::max(1.0f, std::round(unit));
    const ImU32 color = on ? IM_COL32(120, 255, 140, 255) : IM_COL32(255, 255, 255, 210);
    const ImU32 shadow = IM_COL32(0, 0, 0, 120);
    for (const ImU32 col : {shadow, color}) {
        const float edge = col == shadow ? 1.0f : 0.0f;
        for (const float sign : {-1.0f, 1.0f}) {
            const float near = c.x + sign * gap, far = c.x + sign * (gap + length);
            list.AddRectFilled(ImVec2(std::min(near, far) - edge, c.y - half - edge),
                               ImVec2(std::max(near, far) + edge, c.y + half + edge), col);
            const float top = c.y + sign * gap, bottom = c.y + sign * (gap + length);
            list.AddRectFilled(ImVec2(c.x - half - edge, std::min(top, bottom) - edge),
                               ImVec2(c.x + half + edge, std::max(top, bottom) + edge), col);
        }
    }
    if (on) list.AddCircleFilled(c, 1.5f * unit + 0.5f, color, 8);
    if (const float marker = aim.HitMarker(); marker > 0.0f) {
        const auto alpha = static_cast<int>(255.0f * marker);
        const ImU32 hit =
            aim.LastHitCritical() ? IM_COL32(255, 70, 60, alpha) : IM_COL32(255, 255, 255, alpha);
        const float in = 8.0f * unit, out = (14.0f + 4.0f * (1.0f - marker)) * unit;
        for (const float sx : {-1.0f, 1.0f})
            for (const float sy : {-1.0f, 1.0f})
                list.AddLine(ImVec2(c.x + sx * in, c.y + sy * in),
                             ImVec2(c.x + sx * out, c.y + sy * out), hit, half * 2.0f);
    }
}

HudRenderer::HudRenderer(std::string fontPath) : _fontPath(std::move(fontPath)) {
    IMGUI_CHECKVERSION();
    _context = ImGui::CreateContext();
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NavEnableGamepad;
    io.BackendFlags |= ImGuiBackendFlags_HasGamepad;
    io.LogFilename = nullptr;
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // Made now, so the first frame does not make them again over the font FitFont uploads.
    ImGui_ImplOpenGL3_CreateDeviceObjects();
}

void HudRenderer::FitFont(float screenHeight) {
    const float wanted = std::max(
        FontStepPixels * 4.0f,
        std::round(screenHeight / 1080.0f * FontPixelsAt1080 / FontStepPixels) * FontStepPixels);
    if (_font && wanted == _fontPixels) return;
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();
    bool fromFile = false;
    _font = HudFont::Add(atlas, _fontPath, wanted, fromFile);
    _displayLines.clear();
    // A missing file is said once, not again at every resize.
    if (!fromFile) _fontPath.clear();
    _fontPixels = wanted;
    atlas.Build();
    ImGui_ImplOpenGL3_DestroyFontsTexture();
    ImGui_ImplOpenGL3_CreateFontsTexture();
}

// Right-to-left text is broken into lines in reading order before it is reordered for
// drawing; a line wrapped after reordering would read bottom line first.
const std::string& HudRenderer::DisplayLines(const std::string& text, float size,
                                             float wrap) const {
    const std::tuple<std::string, float, float> key{text, size, wrap};
    if (auto it = _displayLines.find(key); it != _displayLines.end()) return it->second;
    // Texts that change every frame (a countdown) would grow it without end.
    if (_displayLines.size() > 512) _displayLines.clear();
    std::string joined;
    const auto width = [&](std::string_view line) {
        return _font->CalcTextSizeA(size, FLT_MAX, 0.0f, line.data(), line.data() + line.size()).x;
    };
    for (const std::string& line : WrapForDisplay(text, wrap, width)) {
        if (!joined.empty()) joined.push_back('\n');
        joined += line;
    }
    return _displayLines.emplace(key, std::move(joined)).first->second;
}

namespace {

// ImGui's draw lists index their vertices with 16 bits (the packaged library is built so),
// four to a glyph: a text longer than this is cut before it is measured or drawn.
constexpr std::size_t MaxDrawnBytes = 4096;
constexpr std::string_view Ellipsis = "...";

// The start of the text that ends `bytes` in, moved back to a whole character.
std::size_t WholeCharacters(std::string_view text, std::size_t bytes) {
    bytes = std::min(bytes, text.size());
    while (bytes > 0 && bytes < text.size() &&
           (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
        --bytes;
    return bytes;
}

}  // namespace

void HudRenderer::DrawText(ImDrawList& list, glm::vec2 min, glm::vec2 max, const std::string& text,
                           float size, int alignment, const glm::vec4& color, bool fit) const {
    // The text as drawn: whole, or the longest start that fits with an ellipsis after it.
    std::string cut;
    std::string_view shown = text;
    if (shown.size() > MaxDrawnBytes) {
        cut = std::string(shown.substr(0, WholeCharacters(shown, MaxDrawnBytes - Ellipsis.size())));
        cut += Ellipsis;
        shown = cut;
    }
    // Right-to-left text is shaped for drawing; wrapped text is broken into lines first.
    std::string display;
    const bool rightToLeft = HasRightToLeft(shown);
    auto measure = [this](std::string_view s, float px, float wrapAt) {
        return _font->CalcTextSizeA(px, FLT_MAX, wrapAt, s.data(), s.data() + s.size());
    };
    float wrap = std::max(1.0f, max.x - min.x);
    const float height = max.y - min.y;
    // Fits: the text's extent at this size stays inside the rect (a line at least).
    std::function<bool(std::string_view)> fits;
    if (fit) {
        // World panels give sizes in their own units: the text fills its rect instead, down
        // to the smallest size that reads; a longer one is cut to the rect's width there.
        wrap = FLT_MAX;
        if (rightToLeft) shown = display = ShapeForDisplay(std::string(shown));
        const ImVec2 unit = measure(shown, 1.0f, 0.0f);
        size = std::min(height * 0.8f / std::max(unit.y, 1e-3f),
                        (max.x - min.x) / std::max(unit.x, 1e-3f));
        if (size < MinFitPixels) {
            if (height * 0.8f < MinFitPixels) return;
            size = MinFitPixels;
            const float width = max.x - min.x;
            fits = [measure, size, width](std::string_view s) {
                return measure(s, size, 0.0f).x <= width;
            };
        }
    } else {
        if (rightToLeft) {
            shown = display = DisplayLines(std::string(shown), size, wrap);
            wrap = FLT_MAX;  // already broken into lines
        }
        const float lines = std::max(1.0f, std::floor(height / std::max(size, 1.0f)));
        // Copied in: the test outlives this block.
        fits = [measure, size, wrap, lines](std::string_view s) {
            return measure(s, size, wrap).y <= lines * size + 0.5f;
        };
    }
    if (fits && !fits(shown)) {
        // The longest start that fits with its ellipsis, found by halving.
        const std::string_view whole = shown;
        std::size_t good = 0, bad = whole.size();
        std::string trial;
        while (bad - good > 1) {
            const std::size_t mid = WholeCharacters(whole, good + (bad - good) / 2);
            if (mid <= good) break;
            trial.assign(whole.substr(0, mid));
            trial += Ellipsis;
            (fits(trial) ? good : bad) = mid;
        }
        cut = std::string(whole.substr(0, good)) + std::string(Ellipsis);
        shown = cut;
    }
    const char* begin = shown.data();
    const char* end = begin + shown.size();
    const ImVec2 extent = measure(shown, size, wrap == FLT_MAX ? 0.0f : wrap);
    const float fx = static_cast<float>(alignment % 3) * 0.5f,
                fy = static_cast<float>(alignment / 3) * 0.5f;
    const ImVec2 pos(std::floor(min.x + (max.x - min.x - extent.x) * fx),
                     std::floor(min.y + (max.y - min.y - extent.y) * fy));
    const float wrapWidth = wrap == FLT_MAX ? 0.0f : wrap;
    // A dark edge keeps light text readable over the sky and over bright ground alike.
    const ImU32 shadow = ToColor(glm::vec4(0.0f, 0.0f, 0.0f, 0.55f * color.a));
    const float offset = std::max(1.0f, std::round(size / 18.0f));
    list.AddText(_font, size, ImVec2(pos.x + offset, pos.y + offset), shadow, begin, end,
                 wrapWidth);
    list.AddText(_font, size, pos, ToColor(color), begin, end, wrapWidth);
}

HudRenderer::~HudRenderer() {
    for (const auto& [picture, texture] : _textures)
        if (texture) glDeleteTextures(1, &texture);
    ImGui::SetCurrentContext(_context);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(_context);
}

glm::vec4 HudRenderer::Tint(const glm::vec4& color, ButtonLook look) {
    switch (look) {
        case ButtonLook::Idle:
            return color;
        case ButtonLook::Hovered:
            return glm::vec4(glm::mix(glm::vec3(color), glm::vec3(1.0f), 0.3f), color.a);
        case ButtonLook::Pressed:
            return glm::vec4(glm::vec3(color) * 0.65f, color.a);
        case ButtonLook::Disabled:
            return glm::vec4(glm::mix(glm::vec3(color), glm::vec3(0.3f), 0.5f) * 0.8f, color.a);
    }
    return color;
}

HudRenderer::ButtonLook HudRenderer::LookOf(const Button& button) const {
    if (!button.CanBeClicked()) return ButtonLook::Disabled;
    if (&button != _hover) return ButtonLook::Idle;
    return _hoverPressed ? ButtonLook::Pressed : ButtonLook::Hovered;
}

void HudRenderer::DrawTree(const Object& object, const Canvas& canvas, glm::vec2 screenSize,
                           const Mapping& map, bool fitText, ImDrawList& list) {
    if (!object.ActiveInHierarchy()) return;
    // A canvas inside another is drawn in its own sort order.
    if (&object != &canvas.GetObject() && object.GetComponent<Canvas>()) return;
    if (const UiRect* rect = object.GetComponent<UiRect>()) {
        const WidgetRect r = rect->Rect(screenSize);
        auto fillQuad = [&](glm::vec2 min, glm::vec2 max, ImU32 color) {
            std::array<glm::vec2, 4> c;
            if (!map(min, max, c)) return;
            list.AddQuadFilled(ImVec2(c[0].x, c[0].y), ImVec2(c[1].x, c[1].y),
                               ImVec2(c[2].x, c[2].y), ImVec2(c[3].x, c[3].y), color);
        };
        const Image* image = object.GetComponent<Image>();
        const Button* button = object.GetComponent<Button>();
        if (image && image->IsActiveAndEnabled()) {
            glm::vec4 color = image->Color();
            if (const Sprite* sprite = image->GetSprite()) color *= sprite->Color();
            if (button) color = Tint(color, LookOf(*button));
            const float amount = image->FillAmount();
            const glm::vec2 size = r.Size();
            switch (image->FillMethod()) {
                case ImageFill::None: {
                    const Sprite* sprite = image->GetSprite();
                    const unsigned texture =
                        sprite && sprite->GetPicture() ? TextureOf(*sprite->GetPicture()) : 0;
                    std::array<glm::vec2, 4> c;
                    // A picture keeps its square, centred in the widget's rect.
                    const float side = std::min(size.x, size.y);
                    const glm::vec2 mid = (r.Min + r.Max) * 0.5f;
                    if (texture && map(mid - side * 0.5f, mid + side * 0.5f, c)) {
                        list.AddImageQuad(
                            reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)),
                            ImVec2(c[3].x, c[3].y), ImVec2(c[2].x, c[2].y), ImVec2(c[1].x, c[1].y),
                            ImVec2(c[0].x, c[0].y), ImVec2(0, 0), ImVec2(1, 0), ImVec2(1, 1),
                            ImVec2(0, 1), ToColor(color));
                    } else {
                        fillQuad(r.Min, r.Max, ToColor(color));
                    }
                    break;
                }
                case ImageFill::Horizontal:
                    if (amount > 0.0f)
                        fillQuad(r.Min, {r.Min.x + size.x * amount, r.Max.y}, ToColor(color));
                    break;
                case ImageFill::Vertical:
                    if (amount > 0.0f)
                        fillQuad(r.Min, {r.Max.x, r.Min.y + size.y * amount}, ToColor(color));
                    break;
                case ImageFill::Radial: {
                    std::array<glm::vec2, 4> c;
                    if (amount > 0.0f && map(r.Min, r.Max, c)) {
                        const glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
                        const glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
                        DrawRadial(list, ImVec2(lo.x, lo.y), ImVec2(hi.x, hi.y), amount,
                                   ToColor(color));
                    }
                    break;
                }
            }
        } else if (button && button->IsActiveAndEnabled()) {
            fillQuad(r.Min, r.Max,
                     ToColor(Tint(glm::vec4(0.25f, 0.3f, 0.4f, 0.9f), LookOf(*button))));
        }
        std::array<glm::vec2, 4> c;
        if (button && button == _focus && map(r.Min, r.Max, c)) {
            // The pad's focus: a bright frame that reads on any colour of button.
            list.AddQuad(ImVec2(c[0].x, c[0].y), ImVec2(c[1].x, c[1].y), ImVec2(c[2].x, c[2].y),
                         ImVec2(c[3].x, c[3].y), ToColor(glm::vec4(1.0f, 0.85f, 0.2f, 1.0f)),
                         std::max(2.0f, screenSize.y / 270.0f));
        }
        const Text* text = object.GetComponent<Text>();
        if (text && text->IsActiveAndEnabled() && !text->String().empty() && map(r.Min, r.Max, c)) {
            // Texts stay upright on screen; their box is the screen box around the rect.
            const glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
            const glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
            DrawText(list, lo, hi, text->String(),
                     text->FontSize() * canvas.ScaleFactor(screenSize),
                     static_cast<int>(text->Alignment()), text->Color(), fitText);
        }
    }
    for (const Object* child : object.Children())
        DrawTree(*child, canvas, screenSize, map, fitText, list);
}

unsigned HudRenderer::TextureOf(const Picture& picture) {
    if (auto it = _textures.find(&picture); it != _textures.end()) return it->second;
    GLuint texture = 0;
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(picture.File().c_str(), &width, &height, &channels, 4);
    if (pixels) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels);
        glBindTexture(GL_TEXTURE_2D, 0);
        stbi_image_free(pixels);
    } else {
        Log::Error("Window: the picture {} could not be read; its widgets show a flat colour.",
                   picture.File().string());
    }
    _textures.emplace(&picture, texture);
    return texture;
}

void HudRenderer::SetPointer(glm::vec2 position, std::array<bool, 3> buttons, float wheel) {
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(position.x, position.y);
    for (std::size_t i = 0; i < buttons.size(); ++i) io.MouseDown[i] = buttons[i];
    io.MouseWheel += wheel;
}

void HudRenderer::Draw(Engine& engine, glm::ivec2 size, float deltaTime,
                       const glm::mat4& viewProjection, bool showCrosshair,
                       const std::function<void()>& overlay) {
    if (size.x <= 0 || size.y <= 0) return;
    ImGui::SetCurrentContext(_context);
    FitFont(static_cast<float>(size.y));
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(size.x), static_cast<float>(size.y));
    io.DeltaTime = deltaTime > 0.0f ? deltaTime : 1.0f / 60.0f;
    // ImGui clears its navigation inputs every frame: what the pad holds is given again.
    constexpr std::array<ImGuiNavInput_, 5> navigation = {
        ImGuiNavInput_Activate, ImGuiNavInput_DpadUp, ImGuiNavInput_DpadDown,
        ImGuiNavInput_DpadLeft, ImGuiNavInput_DpadRight};
    for (std::size_t i = 0; i < navigation.size(); ++i)
        io.NavInputs[navigation[i]] = _padNavigation[i] ? 1.0f : 0.0f;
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
        if (!canvas->IsActiveAndEnabled() || canvas->Mode() != CanvasMode::WorldSpace) continue;
        const glm::mat4 toWorld = canvas->GetObject().GetTransform().LocalToWorld();
        const glm::vec2 half = canvas->WorldSize() * 0.5f;
        // Shown while its centre or any corner is in sight: a panel may sit on a post's top.
        bool hidden = true;
        for (const glm::vec2 at : {glm::vec2(0.0f), glm::vec2(-0.9f, -0.9f), glm::vec2(0.9f, -0.9f),
                                   glm::vec2(0.9f, 0.9f), glm::vec2(-0.9f, 0.9f)}) {
            if (!Hidden(viewProjection * toWorld *
                            glm::vec4(at * canvas->WorldSize() * 0.5f, 0.0f, 1.0f),
                        size)) {
                hidden = false;
                break;
            }
        }
        if (hidden) continue;
        const Mapping map = [&](glm::vec2 min, glm::vec2 max, std::array<glm::vec2, 4>& corners) {
            const glm::vec2 local[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
            for (int i = 0; i < 4; ++i) {
                const glm::vec4 clip =
                    viewProjection * toWorld * glm::vec4(local[i] - half, 0.0f, 1.0f);
                // Behind the eye or past the far plane: not shown.
                if (clip.w <= 1e-3f || clip.z > clip.w) return false;
                const glm::vec2 ndc = glm::vec2(clip) / clip.w;
                corners[static_cast<std::size_t>(i)] = {(ndc.x * 0.5f + 0.5f) * screen.x,
                                                        (0.5f - ndc.y * 0.5f) * screen.y};
            }
            return true;
        };
        DrawTree(canvas->GetObject(), *canvas, screen, map, true, list);
    }
    for (const Canvas* canvas : canvases) {
        if (!canvas->IsActiveAndEnabled() || canvas->Mode() != CanvasMode::ScreenSpaceOverlay)
            continue;
        const float scale = canvas->ScaleFactor(screen);
        // Canvas units have y up from the bottom; the screen has y down from the top.
        const Mapping map = [&](glm::vec2 min, glm::vec2 max, std::array<glm::vec2, 4>& corners) {
            corners = {glm::vec2(min.x * scale, screen.y - min.y * scale),
                       glm::vec2(max.x * scale, screen.y - min.y * scale),
                       glm::vec2(max.x * scale, screen.y - max.y * scale),
                       glm::vec2(min.x * scale, screen.y - max.y * scale)};
            return true;
        };
        DrawTree(canvas->GetObject(), *canvas, screen, map, false, list);
    }
    if (showCrosshair) DrawCrosshair(engine.Service<AimState>(), screen, list);
    if (overlay) overlay();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace islands
