/*
 * Draws the settings window with ImGui and writes each change straight to the window settings.
 * Draw reads the current values afresh every frame, so the panel holds no copy of them. What it
 * does hold is the open flag, the action waiting for a key, the action waiting for a pad button,
 * and a flag for changed window settings. Rebinding takes two steps: a button in Draw names the
 * action, then Listen or ListenPad receives the input and ends the wait. TakeWindowChange lets the
 * caller pick up size, mode and sync changes.
 */
#include "platform/window/SettingsPanel.h"

#include "platform/core/Engine.h"
#include "platform/fps/InputBindings.h"
#include "platform/input/PadBindings.h"
#include "platform/window/WindowSettings.h"

#include <imgui.h>

#include <string>

namespace islands {

const std::vector<glm::ivec2>& SettingsPanel::Sizes() {
    static const std::vector<glm::ivec2> sizes = {{1280, 720},  {1366, 768},  {1600, 900},
                                                  {1920, 1080}, {2560, 1440}, {3840, 2160}};
    return sizes;
}

// Closing also drops a rebind that is still waiting, so a key or pad button pressed later can't
// change a binding while the panel is hidden.
void SettingsPanel::SetOpen(bool open) {
    _open = open;
    if (!open) {
        _listening.clear();
        _listeningPad.clear();
    }
}

void SettingsPanel::ListenPad(PadButton button) {
    if (_listeningPad.empty()) return;
    // Back cancels the wait and leaves the binding as it was, so it can't be bound from here.
    if (button != PadButton::Back) _settings->RebindPad(_listeningPad, button);
    _listeningPad.clear();
}

void SettingsPanel::Listen(Key key) {
    if (_listening.empty()) return;
    // Escape is the keyboard's cancel: the wait ends on the next line whether or not a key was
    // bound.
    if (key != Key::Escape) _settings->Rebind(_listening, key);
    _listening.clear();
}

// Reading the flag clears it, so several changes made before one call are reported once, and the
// next call returns false unless something changed again.
bool SettingsPanel::TakeWindowChange() {
    const bool changed = _windowChanged;
    _windowChanged = false;
    return changed;
}

void SettingsPanel::Draw(glm::vec2 screen) {
    if (!_open) return;
    // Sizes are laid out for a screen 720 pixels high and scale with the height: at 1080 the unit
    // is 1.5, which makes the 520 wide panel 780 pixels.
    const float unit = screen.y / 720.0f;
    // The pivot of one half puts the panel's middle, not its corner, at the screen's centre.
    ImGui::SetNextWindowPos(ImVec2(screen.x * 0.5f, screen.y * 0.5f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    // A height of zero lets ImGui fit the panel to its contents.
    ImGui::SetNextWindowSize(ImVec2(520.0f * unit, 0.0f), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.92f);
    if (!ImGui::Begin("Settings", nullptr,
                      ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove |
                          ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoSavedSettings)) {
        // ImGui needs End after every Begin, even one that returns false.
        ImGui::End();
        return;
    }
    // The atlas is made for the HUD's large texts; the panel reads at about 18 px at 720p.
    ImGui::SetWindowFontScale(0.66f);
    ImGui::PushItemWidth(260.0f * unit);

    ImGui::TextUnformatted("Sound");
    float sound = _settings->SoundVolume();
    if (ImGui::SliderFloat("Sound volume", &sound, 0.0f, 1.0f, "%.2f"))
        _settings->SetSoundVolume(sound);
    float voice = _settings->VoiceVolume();
    if (ImGui::SliderFloat("Voice volume", &voice, 0.0f, 1.0f, "%.2f"))
        _settings->SetVoiceVolume(voice);

    ImGui::Separator();
    ImGui::TextUnformatted("Look");
    float sense = _settings->SenseRatio();
    if (ImGui::SliderFloat("Sensitivity", &sense, WindowSettings::MinSenseRatio,
                           WindowSettings::MaxSenseRatio, "%.2f"))
        _settings->SetSenseRatio(sense);

    ImGui::Separator();
    ImGui::TextUnformatted("Window");
    const glm::ivec2 size = _settings->Size();
    // The label comes from the stored size, so a size outside the list still shows correctly; it
    // just has no highlighted row.
    const std::string current = std::to_string(size.x) + " x " + std::to_string(size.y);
    if (ImGui::BeginCombo("Size", current.c_str())) {
        for (const glm::ivec2& s : Sizes()) {
            const std::string label = std::to_string(s.x) + " x " + std::to_string(s.y);
            if (ImGui::Selectable(label.c_str(), s == size)) {
                _settings->SetSize(s);
                _windowChanged = true;
            }
        }
        ImGui::EndCombo();
    }
    // The order must match the values of WindowSettings::Mode, since the index is cast to and from
    // that enum.
    const char* modes[] = {"Windowed", "Borderless full screen", "Full screen"};
    int mode = static_cast<int>(_settings->WindowMode());
    if (ImGui::Combo("Mode", &mode, modes, 3)) {
        _settings->SetWindowMode(static_cast<WindowSettings::Mode>(mode));
        _windowChanged = true;
    }
    bool vsync = _settings->Vsync();
    if (ImGui::Checkbox("Vertical sync", &vsync)) {
        _settings->SetVsync(vsync);
        _windowChanged = true;
    }

    ImGui::Separator();
    ImGui::TextUnformatted("Keys");
    InputBindings& bindings = InputBindings::Current();
    for (const std::string& action : bindings.Actions()) {
        const std::optional<Key> key = bindings.KeyFor(action);
        // The action being rebound shows a prompt; otherwise the button shows its key, or a dash
        // when it has none.
        std::string label = _listening == action ? std::string("press a key...")
                                                 : std::string(key ? KeyName(*key) : "-");
        // ImGui hides what follows the two hashes but still counts it in the widget's identity, so
        // two unbound actions that both show a dash stay separate buttons.
        label += "##" + action;
        // Choosing another action while one is waiting moves the wait to the new one.
        if (ImGui::Button(label.c_str(), ImVec2(160.0f * unit, 0.0f))) _listening = action;
        ImGui::SameLine();
        ImGui::TextUnformatted(action.c_str());
    }

    ImGui::Separator();
    ImGui::TextUnformatted("Pad");
    float padSense = _settings->PadLookSensitivity();
    if (ImGui::SliderFloat("Look sensitivity", &padSense, WindowSettings::MinSenseRatio,
                           WindowSettings::MaxSenseRatio, "%.2f"))
        _settings->SetPadLookSensitivity(padSense);
    bool rumble = _settings->PadRumble();
    if (ImGui::Checkbox("Rumble", &rumble)) _settings->SetPadRumble(rumble);
    PadBindings& pad = Engine::Current().Service<PadBindings>();
    for (const std::string& action : pad.Actions()) {
        const std::optional<PadButton> button = pad.ButtonFor(action);
        std::string label = _listeningPad == action
                                ? std::string("press a button...")
                                : std::string(button ? PadButtonName(*button) : "-");
        // The extra word keeps this identity apart from that of a key button with the same action
        // name and the same visible text.
        label += "##pad" + action;
        if (ImGui::Button(label.c_str(), ImVec2(160.0f * unit, 0.0f))) _listeningPad = action;
        ImGui::SameLine();
        ImGui::TextUnformatted(action.c_str());
    }

    ImGui::Separator();
    // Drawing carries on after this, so the item width and the window are still closed properly in
    // this frame.
    if (ImGui::Button("Close", ImVec2(120.0f * unit, 0.0f))) SetOpen(false);
    ImGui::SameLine();
    ImGui::TextDisabled("F10 (the pad's Back) opens and closes this panel");
    ImGui::PopItemWidth();
    ImGui::End();
}

}  // namespace islands
