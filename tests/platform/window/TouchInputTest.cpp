#include "platform/window/TouchInput.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"
#include "support/FirstDelivery.h"
#include "support/TestWorld.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

namespace islands {
namespace {

using test::TestWorld;

// SDL's finger events, pushed through its event queue as a touch screen's driver does and
// read back the way the window reads them.
struct Fingers {
    Fingers() { SDL_InitSubSystem(SDL_INIT_EVENTS); }
    ~Fingers() { SDL_QuitSubSystem(SDL_INIT_EVENTS); }
    void Push(Uint32 type, SDL_FingerID id, glm::vec2 at, glm::vec2 delta = glm::vec2(0.0f)) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = at.x;
        e.tfinger.y = at.y;
        e.tfinger.dx = delta.x;
        e.tfinger.dy = delta.y;
        e.tfinger.pressure = 1.0f;
        SDL_PushEvent(&e);
    }
};

// A world whose input is fed by the touch screen, on the reference 1920x1080 screen.
struct TouchWorld {
    TestWorld w;
    Fingers fingers;
    TouchInput touch;
    glm::vec2 screen{1920.0f, 1080.0f};

    TouchWorld() {
        Engine& engine = w.GetEngine();
        engine.AddFrameBeginHook([this, &engine] {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                // As the window does: the phone's side of the HUD comes alive with a touch.
                if (touch.Handle(event, engine.GetInput(), engine.Service<UiSystem>(), screen))
                    engine.GetPlatform().SetIsMobile(true);
            }
        });
    }
};

TEST(TouchInput, TheLeftHalfIsAStickTheRightHalfLooksAndAButtonIsTapped) {
    TouchWorld t;
    TestWorld& w = t.w;
    w.File("scenes/Hud.json", R"({"objects": [{"name": "Hud", "components": [{"type": "Canvas"},
        {"type": "UiRect"}], "children": [{"name": "Fire", "components": [{"type": "UiRect",
        "_anchorMin": [0.87, 0.16], "_anchorMax": [0.97, 0.3]}, {"type": "Button"}]}]}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("Hud"));
    Input& input = w.GetInput();

    const float radius = TouchInput::StickRadius * 1080.0f / 1920.0f;  // in x's share
    t.fingers.Push(SDL_FINGERDOWN, 1, {0.25f, 0.7f});
    t.fingers.Push(SDL_FINGERMOTION, 1, {0.25f + radius * 0.5f, 0.7f});
    t.fingers.Push(SDL_FINGERDOWN, 2, {0.75f, 0.5f});
    t.fingers.Push(SDL_FINGERMOTION, 2, {0.76f, 0.49f}, {0.01f, -0.01f});
    w.Frames(1);
    EXPECT_NEAR(input.MoveAxis().x, 0.5f, 1e-3f) << "half the radius is half the travel";
    EXPECT_NEAR(input.MoveAxis().y, 0.0f, 1e-3f);
    EXPECT_NEAR(input.LookDelta().x, 19.2f, 1e-3f);
    EXPECT_NEAR(input.LookDelta().y, -10.8f, 1e-3f);
    EXPECT_TRUE(w.GetEngine().GetPlatform().IsMobile());

    // Dragged far up, the stick is at full travel forward; lifted, it is centred.
    t.fingers.Push(SDL_FINGERMOTION, 1, {0.25f, 0.2f});
    w.Frames(1);
    EXPECT_NEAR(input.MoveAxis().y, 1.0f, 1e-3f);
    EXPECT_EQ(input.LookDelta(), glm::vec2(0.0f)) << "a still finger does not look";
    // A second finger on the left half while the stick is held looks instead.
    t.fingers.Push(SDL_FINGERDOWN, 3, {0.1f, 0.5f});
    t.fingers.Push(SDL_FINGERMOTION, 3, {0.11f, 0.5f}, {0.01f, 0.0f});
    t.fingers.Push(SDL_FINGERUP, 1, {0.25f, 0.2f});
    w.Frames(1);
    EXPECT_EQ(input.MoveAxis(), glm::vec2(0.0f));
    EXPECT_NEAR(input.LookDelta().x, 19.2f, 1e-3f);

    // A touch on a button taps it, and its drag neither walks nor looks.
    t.fingers.Push(SDL_FINGERDOWN, 4, {0.92f, 0.77f});
    t.fingers.Push(SDL_FINGERMOTION, 4, {0.80f, 0.6f}, {-0.12f, -0.17f});
    w.Frames(1);
    EXPECT_EQ(input.Clicks(), std::vector<std::string>{"Hud/Fire"});
    EXPECT_EQ(input.LookDelta(), glm::vec2(0.0f));
}

TEST(TouchInput, TheFirstDeliveryIsPlayedWithTouchesAlone) {
    TouchWorld t;
    TestWorld& w = t.w;
    ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("Default"));
    w.Frames(2);

    // The thumbs: one holds the stick on the left half, one drags on the right to look.
    const glm::vec2 stick{0.2f, 0.6f}, look{0.7f, 0.5f};
    t.fingers.Push(SDL_FINGERDOWN, 1, stick);
    t.fingers.Push(SDL_FINGERDOWN, 2, look);
    auto walkTo = [&](glm::vec3 target, float stop, int frames) {
        for (int f = 0; f < frames; ++f) {
            const test::Bearing b = test::BearingTo(target);
            if (std::abs(b.off) >= 1.5f) {
                const float pixels = std::clamp(b.off * 4.0f, -20.0f, 20.0f);
                t.fingers.Push(SDL_FINGERMOTION, 2, look, {pixels / 1920.0f, 0.0f});
            }
            // Up the screen from where it landed walks forward.
            const bool walk = b.distance > stop && std::abs(b.off) < 25.0f;
            t.fingers.Push(SDL_FINGERMOTION, 1, walk ? stick - glm::vec2(0.0f, 0.2f) : stick);
            w.Frames(1);
            if (b.Reached(stop)) return true;
        }
        return false;
    };
    EXPECT_EQ(test::PlayFirstDelivery(w, walkTo), "");
    EXPECT_TRUE(w.GetEngine().GetPlatform().IsMobile());
}

}  // namespace
}  // namespace islands
