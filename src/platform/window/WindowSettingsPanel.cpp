/*
 * Draws the settings panel anew each frame with ImGui: the widgets read their values from
 * WindowSettings and send changes straight back, so the panel keeps no copy of a setting. What it
 * does keep is whether it is open, which action waits for a key or pad button, whether vsync can
 * be had and whether a window setting was changed. A click on a binding in Draw only starts the
 * wait; the next press, passed to Listen or ListenPad, ends it. Size, mode and vsync are only
 * stored here, and TakeWindowChange reports that they were set.
 */
#include "platform/window/WindowSettingsPanel.h"

#include "platform/core/Engine.h"
#include "platform/fps/InputBindings.h"
#include "platform/input/PadBindings.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/HudRenderer.h"
#include "platform/window/WindowSettings.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <string_view>
#include <vector>

namespace islands {

const std::vector<glm::ivec2>& WindowSettingsPanel::Sizes() {
    static const std::vector<glm::ivec2> sizes = {{1280, 720},  {1366, 768},  {1600, 900},
                                                  {1920, 1080}, {2560, 1440}, {3840, 2160}};
    return sizes;
}

void WindowSettingsPanel::SetOpen(bool open) {
    _open = open;
    if (!open) {
        // Closing drops both waits, or Listening() would stay true and a press made after the
        // panel is gone would still be bound.
        _listening.clear();
        _listeningPad.clear();
    }
}

void WindowSettingsPanel::ListenPad(PadButton button) {
    if (_listeningPad.empty()) return;
    // Cleared only after the rebinding, because the action's name is passed as a view of
    // _listeningPad itself.
    if (button != PadButton::Back) _settings->RebindPad(_listeningPad, button);
    _listeningPad.clear();
}

void WindowSettingsPanel::Listen(Key key) {
    if (_listening.empty()) return;
    // As in ListenPad, the name must outlive the call, so the wait is cleared last. Escape skips
    // the rebinding but still ends the wait, which means Escape itself cannot be bound here.
    if (key != Key::Escape) _settings->Rebind(_listening, key);
    _listening.clear();
}

bool WindowSettingsPanel::VsyncShown() const {
    return _vsyncAvailable && _settings->Vsync();
}

bool WindowSettingsPanel::TakeWindowChange() {
    // Reading resets the flag, so several changes between two calls are reported once, without
    // saying which setting it was.
    const bool changed = _windowChanged;
    _windowChanged = false;
    return changed;
}

namespace {

// The game's own panels: a dark backdrop, square corners, its blue-grey buttons lit under the
// cursor and darker when pressed, its black bars with the gold fill.
class PanelStyle {
public:
    PanelStyle() {
        const glm::vec4 button(0.2f, 0.25f, 0.35f, 0.9f);
        const glm::vec4 gold(0.95f, 0.75f, 0.2f, 1.0f);
        Color(ImGuiCol_WindowBg, {0.06f, 0.08f, 0.12f, 0.94f});
        Color(ImGuiCol_PopupBg, {0.06f, 0.08f, 0.12f, 0.98f});
        Color(ImGuiCol_TitleBg, {0.1f, 0.13f, 0.2f, 1.0f});
        Color(ImGuiCol_TitleBgActive, {0.1f, 0.13f, 0.2f, 1.0f});
        Color(ImGuiCol_Button, button);
        // The hovered and pressed shades are worked out from the same base colour, so changing
        // `button` changes them all.
        Color(ImGuiCol_ButtonHovered, HudRenderer::Tint(button, HudRenderer::ButtonLook::Hovered));
        Color(ImGuiCol_ButtonActive, HudRenderer::Tint(button, HudRenderer::ButtonLook::Pressed));
        Color(ImGuiCol_Header, button);
        Color(ImGuiCol_HeaderHovered, HudRenderer::Tint(button, HudRenderer::ButtonLook::Hovered));
        Color(ImGuiCol_HeaderActive, HudRenderer::Tint(button, HudRenderer::ButtonLook::Pressed));
        Color(ImGuiCol_FrameBg, {0.0f, 0.0f, 0.0f, 0.6f});
        Color(ImGuiCol_FrameBgHovered, {0.1f, 0.1f, 0.12f, 0.7f});
        Color(ImGuiCol_FrameBgActive, {0.15f, 0.15f, 0.18f, 0.8f});
        Color(ImGuiCol_SliderGrab, gold);
        Color(ImGuiCol_SliderGrabActive, HudRenderer::Tint(gold, HudRenderer::ButtonLook::Hovered));
        Color(ImGuiCol_CheckMark, gold);
        Color(ImGuiCol_Separator, {0.3f, 0.33f, 0.4f, 0.6f});
        Color(ImGuiCol_NavHighlight, {1.0f, 0.85f, 0.2f, 1.0f});
        ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
        ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 0.0f);
        ImGui::PushStyleVar(ImGuiStyleVar_GrabRounding, 0.0f);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowTitleAlign, ImVec2(0.5f, 0.5f));
        // Tighter rows than ImGui's own, so every setting shows at 720p without scrolling.
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8.0f, 3.0f));
    }
    ~PanelStyle() {
        // Must equal the number of PushStyleVar calls in the constructor; a further one there
        // needs this raised, or ImGui's style stack is left unbalanced. The colours are counted by
        // Color() instead.
        ImGui::PopStyleVar(6);
        ImGui::PopStyleColor(_colors);
    }
    PanelStyle(const PanelStyle&) = delete;
    PanelStyle& operator=(const PanelStyle&) = delete;

private:
    void Color(ImGuiCol which, const glm::vec4& c) {
        ImGui::PushStyleColor(which, ImVec4(c.r, c.g, c.b, c.a));
        ++_colors;
    }
    int _colors = 0;
};

// A text of the panel in the player's language, from the table the game hands the interface.
std::string PanelText(const std::string& name) {
    return Engine::Current().Service<UiSystem>().GetText(name);
}

}  // namespace

void WindowSettingsPanel::Draw(glm::vec2 screen) {
    if (!_open) return;
    // One unit is a pixel at a height of 720, so on a 1440 high screen it is 2 and the panel is
    // 1040 wide.
    const float unit = screen.y / 720.0f;
    ImGui::SetNextWindowPos(ImVec2(screen.x * 0.5f, screen.y * 0.5f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    // A height of 0 lets ImGui fit the window to its contents.
    ImGui::SetNextWindowSize(ImVec2(520.0f * unit, 0.0f), ImGuiCond_Always);
    // Replaces the alpha of the window's background colour for this window, so 0.92 counts here
    // and not the style's 0.94.
    ImGui::SetNextWindowBgAlpha(0.92f);
    // Pushed before Begin, which already uses the window's colours and borders, and popped when
    // Draw returns, after End on either path.
    const PanelStyle style;
    // ImGui makes the window's id from what follows the ###, so it stays the same window when the
    // title changes language.
    const std::string title = PanelText("menuSettings") + "###Settings";
    if (!ImGui::Begin(title.c_str(), nullptr,
                      ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove |
                          ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings)) {
        // End is due even when Begin returns false, unlike EndCombo and EndTable below, which are
        // called only after their Begin returned true.
        ImGui::End();
        return;
    }
    // The atlas is made for the HUD's large texts; the panel reads at about 18 px at 720p.
    ImGui::SetWindowFontScale(0.66f);
    ImGui::PushItemWidth(260.0f * unit);
    // Widgets are told apart by their id, not by their text in the player's language.
    const auto label = [](const std::string& text, std::string_view id) {
        return text + "###" + std::string(id);
    };

    ImGui::TextUnformatted(PanelText("settingsSound").c_str());
    // Read afresh each frame: if no component takes the new volume, the slider returns to the
    // stored one.
    float sound = _settings->SoundVolume();
    if (ImGui::SliderFloat(label(PanelText("menuSoundVolume"), "sound").c_str(), &sound, 0.0f, 1.0f,
                           "%.2f"))
        _settings->SetSoundVolume(sound);
    float voice = _settings->VoiceVolume();
    if (ImGui::SliderFloat(label(PanelText("menuVoiceVolume"), "voice").c_str(), &voice, 0.0f, 1.0f,
                           "%.2f"))
        _settings->SetVoiceVolume(voice);

    ImGui::Separator();
    ImGui::TextUnformatted(PanelText("settingsLook").c_str());
    float sense = _settings->SenseRatio();
    if (ImGui::SliderFloat(label(PanelText("menuSensitivity"), "sense").c_str(), &sense,
                           WindowSettings::MinSenseRatio, WindowSettings::MaxSenseRatio, "%.2f"))
        _settings->SetSenseRatio(sense);

    ImGui::Separator();
    ImGui::TextUnformatted(PanelText("settingsWindow").c_str());
    const glm::ivec2 size = _settings->Size();
    // Built from the stored size, not from the list, so a size that is not offered, such as 1000 x
    // 700, is still shown, with no entry marked.
    const std::string current = std::to_string(size.x) + " x " + std::to_string(size.y);
    if (ImGui::BeginCombo(label(PanelText("settingsSize"), "size").c_str(), current.c_str())) {
        for (const glm::ivec2& s : Sizes()) {
            const std::string entry = std::to_string(s.x) + " x " + std::to_string(s.y);
            // These texts are the same in every language, so they serve as their own ids. Picking
            // the current size again also counts as a change.
            if (ImGui::Selectable(entry.c_str(), s == size)) {
                _settings->SetSize(s);
                _windowChanged = true;
            }
        }
        ImGui::EndCombo();
    }
    // In the order of WindowSettings::Mode, since the index is cast to it below.
    const std::string modes[] = {PanelText("settingsWindowed"), PanelText("settingsBorderless"),
                                 PanelText("settingsFullScreen")};
    const int mode = static_cast<int>(_settings->WindowMode());
    if (ImGui::BeginCombo(label(PanelText("settingsMode"), "mode").c_str(),
                          modes[std::clamp(mode, 0, 2)].c_str())) {
        for (int m = 0; m < 3; ++m) {
            if (ImGui::Selectable(label(modes[m], "mode" + std::to_string(m)).c_str(), m == mode)) {
                _settings->SetWindowMode(static_cast<WindowSettings::Mode>(m));
                _windowChanged = true;
            }
        }
        ImGui::EndCombo();
    }
    bool vsync = VsyncShown();
    // While vsync cannot be had the box shows off and takes no clicks, so the player's stored
    // choice is kept for a display that can do it.
    ImGui::BeginDisabled(!_vsyncAvailable);
    if (ImGui::Checkbox(label(PanelText("settingsVsync"), "vsync").c_str(), &vsync)) {
        _settings->SetVsync(vsync);
        _windowChanged = true;
    }
    ImGui::EndDisabled();

    // Two bindings a row: the key or button (click, then press the new one), then the action.
    const auto bindingRows = [&](const std::vector<std::string>& actions, std::string_view table,
                                 const auto& bound, std::string& listening,
                                 const std::string& waiting) {
        if (!ImGui::BeginTable(std::string(table).c_str(), 4)) return;
        for (const std::string& action : actions) {
            ImGui::TableNextColumn();
            // The button's text changes while it waits but its id does not, so ImGui keeps
            // treating it as the same button.
            const std::string shown = listening == action ? waiting : bound(action);
            if (ImGui::Button(label(shown, std::string(table) + action).c_str(),
                              ImVec2(-FLT_MIN, 0.0f)))
                listening = action;
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(PanelText("action" + action).c_str());
        }
        ImGui::EndTable();
    };
    ImGui::Separator();
    ImGui::TextUnformatted(PanelText("settingsKeys").c_str());
    InputBindings& bindings = InputBindings::Current();
    bindingRows(
        bindings.Actions(), "keys",
        [&](const std::string& action) {
            // An action with no key shows a dash and can still be clicked to give it one.
            const std::optional<Key> key = bindings.KeyFor(action);
            return std::string(key ? KeyLabel(*key) : "-");
        },
        _listening, PanelText("settingsPressKey"));

    ImGui::Separator();
    ImGui::TextUnformatted(PanelText("settingsPad").c_str());
    float padSense = _settings->PadLookSensitivity();
    if (ImGui::SliderFloat(label(PanelText("settingsPadLook"), "padSense").c_str(), &padSense,
                           WindowSettings::MinSenseRatio, WindowSettings::MaxSenseRatio, "%.2f"))
        _settings->SetPadLookSensitivity(padSense);
    bool rumble = _settings->PadRumble();
    if (ImGui::Checkbox(label(PanelText("settingsRumble"), "rumble").c_str(), &rumble))
        _settings->SetPadRumble(rumble);
    PadBindings& pad = Engine::Current().Service<PadBindings>();
    // The same rows with a separate wait, so a key press cannot answer for a pad button.
    bindingRows(
        pad.Actions(), "pad",
        [&](const std::string& action) {
            const std::optional<PadButton> button = pad.ButtonFor(action);
            return std::string(button ? PadButtonLabel(*button) : "-");
        },
        _listeningPad, PanelText("settingsPressButton"));

    ImGui::Separator();
    // Closing takes effect from the next Draw; the rest of this frame's panel is still drawn,
    // which keeps the pushes and pops below paired.
    if (ImGui::Button(label(PanelText("close"), "close").c_str(), ImVec2(120.0f * unit, 0.0f)))
        SetOpen(false);
    // Beside the button, wrapped at the panel's edge: the panel just fits a 720p window.
    ImGui::SameLine();
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    // Passed through "%s" so that a percent sign in a translation is not read as a format.
    ImGui::TextWrapped("%s", PanelText("settingsHint").c_str());
    ImGui::PopStyleColor();
    ImGui::PopItemWidth();
    ImGui::End();
}

}  // namespace islands
