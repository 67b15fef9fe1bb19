/*
 * Connects pointer positions and widget paths to buttons in the active scene. Clicks arrive as
 * paths through the engine's input hook, and DispatchClicks passes them to Click, which finds the
 * button and checks that it can be clicked. HitTest and FocusGroup start from the canvases sorted
 * top first, so both agree on what lies in front. Canvases and buttons are looked up afresh on
 * each call, so no pointer outlives a scene change here.
 */
#include "platform/ui/UiSystem.h"

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <string>
#include <vector>

namespace islands {

UiSystem::UiSystem(Engine& engine) : _engine(&engine) {
    // The hook holds this object's address, so the system must live as long as the engine may run
    // its hooks.
    engine.AddInputReadHook([this] { DispatchClicks(); });
}

void UiSystem::SetScreenSize(glm::vec2 size) {
    // The negated test refuses NaN as well, since a comparison with NaN is false.
    if (!(size.x > 0.0f && size.y > 0.0f)) {
        Log::Error("UI: screen size {}x{} is not positive; keeping {}x{}.", size.x, size.y,
                   _screenSize.x, _screenSize.y);
        return;
    }
    _screenSize = size;
}

Button* UiSystem::FindButton(std::string_view path) const {
    std::vector<Canvas*> canvases;
    _engine->ActiveScene().FindComponents(canvases, true);
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // "Hud/Shop/Close" splits into the canvas name "Hud" and the path "Shop/Close" below it.
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const Canvas* c : canvases) {
        if (c->GetObject().Name() != first) continue;
        if (const Object* o = c->GetObject().Find(rest)) {
            if (Button* b = o->GetComponent<Button>()) return b;
        }
    }
    // Also reached when a canvas had the first name but no button at the rest of the path.
    for (const Canvas* c : canvases) {
        if (const Object* o = c->GetObject().Find(path)) {
            if (Button* b = o->GetComponent<Button>()) return b;
        }
    }
    return nullptr;
}

bool UiSystem::Click(std::string_view path) {
    Button* button = FindButton(path);
    if (!button) {
        Log::Info("UI: click on '{}' ignored: no button there.", Log::Quoted(path));
        return false;
    }
    if (!button->CanBeClicked()) {
        Log::Info("UI: click on '{}' ignored: the button is inactive or not interactable.",
                  Log::Quoted(path));
        return false;
    }
    return button->Click();
}

void UiSystem::DispatchClicks() {
    // A click handler may load a scene or click again; the list is this frame's, copied.
    const std::vector<std::string> clicks = _engine->GetInput().Clicks();
    for (const std::string& path : clicks) Click(path);
}

std::vector<Canvas*> UiSystem::CanvasesTopFirst() const {
    std::vector<Canvas*> canvases;
    _engine->ActiveScene().FindComponents(canvases);
    std::erase_if(canvases, [](const Canvas* c) {
        return !c->Enabled() || c->Mode() != CanvasMode::ScreenSpaceOverlay;
    });
    // Later in the scene breaks a tie of sort orders, as the later canvas is drawn on top.
    std::reverse(canvases.begin(), canvases.end());
    // The sort must be stable to keep the reversed order among ties: A(0), B(1), C(0) in the scene
    // become C, B, A and then B, C, A.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortOrder() > b->SortOrder();
    });
    return canvases;
}

Button* UiSystem::HitTest(glm::vec2 screenPoint, glm::vec2 screenSize) const {
    for (const Canvas* c : CanvasesTopFirst()) {
        const Canvas& canvas = *c;
        // Window y runs down and canvas y up, so y is flipped before scaling: y 100 on a 1080 high
        // screen with scale factor 2 becomes (1080 - 100) / 2 = 490.
        const glm::vec2 point =
            glm::vec2(screenPoint.x, screenSize.y - screenPoint.y) / canvas.ScaleFactor(screenSize);
        std::vector<Button*> buttons;
        canvas.GetObject().GetComponentsInChildren(buttons);
        // Walked backwards, because the later of two overlapping buttons is drawn on top.
        for (auto b = buttons.rbegin(); b != buttons.rend(); ++b) {
            if (!(*b)->CanBeClicked()) continue;
            const UiRect* rect = (*b)->GetComponent<UiRect>();
            // A canvas nested in this one is reached on its own.
            if (!rect || (*b)->GetObject().GetComponentInParent<Canvas>() != &canvas) continue;
            if (rect->Rect(screenSize).Contains(point)) return *b;
        }
    }
    return nullptr;
}

std::vector<Button*> UiSystem::FocusGroup() const {
    for (const Canvas* canvas : CanvasesTopFirst()) {
        std::vector<Button*> buttons;
        canvas->GetObject().GetComponentsInChildren(buttons);
        std::erase_if(buttons, [&](const Button* b) {
            return !b->CanBeClicked() || !b->GetComponent<UiRect>() ||
                   b->GetObject().GetComponentInParent<Canvas>() != canvas;
        });
        // A canvas with nothing to click lets the focus fall through to the one beneath.
        if (buttons.empty()) continue;
        // The canvas's child that holds a button; buttons placed straight on the canvas (a
        // menu's) are one block, the canvas's own.
        auto blockOf = [&](const Button* b) {
            // Climbs to the object directly below the canvas: a button at Panel/Row/Close belongs
            // to the block Panel.
            const Object* o = &b->GetObject();
            while (o->Parent() && o->Parent() != &canvas->GetObject()) o = o->Parent();
            return o == &b->GetObject() ? &canvas->GetObject() : o;
        };
        const Object* last = blockOf(buttons.back());
        std::erase_if(buttons, [&](const Button* b) { return blockOf(b) != last; });
        return buttons;
    }
    return {};
}

}  // namespace islands
