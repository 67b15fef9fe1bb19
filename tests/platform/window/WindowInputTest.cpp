/*
 * Drives the window's mouse and keyboard path with made-up SDL events, from single key lookups up
 * to playing the built-in scene. Events go through the window's handler into the game's input,
 * where a press on a button becomes a click by path and other events become keys, pointer or look.
 * The window also decides whether the cursor should be captured, a wish that the caller then
 * applies. The later tests run handler and capture decision inside each frame, in that order,
 * because a panel that closes must hand the mouse back to the view.
 */
#include "platform/window/WindowInput.h"

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/InputFocus.h"
#include "platform/fps/InteractiveObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/GamepadInput.h"
#include "support/TestWorld.h"
#include "ui/ManagerUI.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace islands {
namespace {

using test::TestWorld;

// The physical key is set and the key symbol left at zero, since the mapping goes by scancode and
// so by place on the keyboard, not by layout.
SDL_Event KeyEvent(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event MouseButton(Uint8 button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Carries both forms of motion: x and y place a free cursor, while the relative part turns the
// view when the cursor is captured.
SDL_Event Motion(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

TEST(WindowInput, MapsThePlayersKeysAndTheNumberRowInOrder) {
    struct Case {
        SDL_Scancode code;
        std::optional<Key> key;
    };
    // SDL numbers the top row 1 to 9 and then 0, so zero is listed apart from the run. Caps Lock
    // stands for a key the game does not use, which must map to nothing.
    const Case cases[] = {
        {SDL_SCANCODE_W, Key::W},
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_S, Key::S},
        {SDL_SCANCODE_D, Key::D},
        {SDL_SCANCODE_E, Key::E},
        {SDL_SCANCODE_R, Key::R},
        {SDL_SCANCODE_T, Key::T},
        {SDL_SCANCODE_LSHIFT, Key::LeftShift},
        {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_1, Key::Alpha1},
        {SDL_SCANCODE_9, Key::Alpha9},
        {SDL_SCANCODE_0, Key::Alpha0},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_F11, Key::F11},
        {SDL_SCANCODE_F1, Key::F1},
        {SDL_SCANCODE_RETURN, Key::Return},
        {SDL_SCANCODE_CAPSLOCK, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowInput::KeyFor(c.code), c.key) << SDL_GetScancodeName(c.code);
}

TEST(WindowInput, KeysReachInputOnceAndRepeatsAreIgnored) {
    // An input of its own, apart from the world's; the world is here to supply the UI system that
    // the handler asks for.
    Input input;
    UiSystem* ui = nullptr;
    TestWorld w;
    ui = &w.GetEngine().Service<UiSystem>();
    WindowInput window;
    input.BeginFrame();
    window.Handle(KeyEvent(SDL_SCANCODE_W, true), input, *ui, {1280, 720});
    window.Handle(KeyEvent(SDL_SCANCODE_W, true, true), input, *ui, {1280, 720});
    EXPECT_TRUE(input.GetKeyDown(Key::W));
    // One event after two presses: the repeat neither counts as a new press nor enters the frame's
    // record.
    EXPECT_EQ(input.FrameEvents().size(), 1u);
    window.Handle(KeyEvent(SDL_SCANCODE_F11, true), input, *ui, {1280, 720});
    // Asking takes the request away, so one press of F11 switches the screen once however often
    // the window asks.
    EXPECT_TRUE(window.TakeFullscreenToggle());
    EXPECT_FALSE(window.TakeFullscreenToggle());
}

// Hud/Panel/Close fills the top-left quarter of a 1920x1080 reference canvas.
class WindowInputClicks : public ::testing::Test {
protected:
    void SetUp() override {
        w.File("scenes/S.json", R"({"objects": [
            {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
                {"name": "Panel", "components": [{"type": "UiRect", "_anchorMin": [0, 0], "_anchorMax": [1, 1], "_sizeDelta": [0, 0]}], "children": [
                    {"name": "Close", "components": [{"type": "UiRect", "_anchorMin": [0, 0.5], "_anchorMax": [0.5, 1], "_sizeDelta": [0, 0]}, {"type": "Button"}]}]}]}]})");
        ASSERT_TRUE(w.LoadContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("S"));
        close = w.Find<Button>("Hud/Panel/Close");
        ASSERT_NE(close, nullptr);
        close->AddListener([this] { ++clicks; });
    }
    TestWorld w;
    Button* close = nullptr;
    int clicks = 0;
};

TEST_F(WindowInputClicks, AButtonsPathResolvesBackToIt) {
    EXPECT_EQ(WindowInput::ButtonPath(*close), "Hud/Panel/Close");
    // The path is what travels through input in place of a pointer, so it must lead back to the
    // very same button.
    EXPECT_EQ(w.GetEngine().Service<UiSystem>().FindButton(WindowInput::ButtonPath(*close)), close);
}

TEST_F(WindowInputClicks, AFreeCursorClicksButtonsThroughInputAndCapturedMotionIsLook) {
    Input& input = w.GetInput();
    UiSystem& ui = w.GetEngine().Service<UiSystem>();
    WindowInput window;
    // Smaller than the reference canvas, so hits have to be scaled. The button covers x from 0 to
    // 640 and y from 0 to 360 here: (200, 150) is on it and (1000, 600) is not.
    const glm::vec2 screen(1280, 720);
    ASSERT_TRUE(window.WantsCapture(false));
    window.SetCaptured(true);
    // Playing: motion turns the view, the left button is the game's Mouse0.
    input.BeginFrame();
    window.Handle(Motion(100, 100, 7, -3), input, ui, screen);
    window.Handle(MouseButton(SDL_BUTTON_LEFT, true, 100, 100), input, ui, screen);
    // Captured motion gives the relative part, not the position at (100, 100). That point lies
    // over the button, yet the press below it stays the game's and clicks nothing.
    EXPECT_EQ(input.LookDelta(), glm::vec2(7, -3));
    EXPECT_TRUE(input.GetKey(Key::Mouse0));
    EXPECT_TRUE(input.Clicks().empty());
    window.Handle(MouseButton(SDL_BUTTON_LEFT, false, 100, 100), input, ui, screen);
    window.Handle(KeyEvent(SDL_SCANCODE_ESCAPE, true), input, ui, screen);
    // Escape changes what the window wants, not the capture itself. The test applies it on the
    // next line, as the window's owner would.
    EXPECT_FALSE(window.WantsCapture(false));
    window.SetCaptured(false);

    // Free: a click on the button goes through Input, so a recording keeps it.
    input.BeginFrame();
    window.Handle(Motion(200, 150, 1, 1), input, ui, screen);
    EXPECT_EQ(input.PointerPosition(), glm::vec2(200, 150));
    EXPECT_EQ(input.LookDelta(), glm::vec2(0));
    window.Handle(MouseButton(SDL_BUTTON_LEFT, true, 200, 150), input, ui, screen);
    ASSERT_EQ(input.Clicks().size(), 1u);
    EXPECT_EQ(input.Clicks()[0], "Hud/Panel/Close");
    // A press that a button takes must not also reach the game, or clicking a panel would fire
    // whatever Mouse0 does.
    EXPECT_FALSE(input.GetKey(Key::Mouse0));
    EXPECT_FALSE(window.WantsCapture(false));

    // A click beside the button goes back into the game.
    window.Handle(MouseButton(SDL_BUTTON_LEFT, true, 1000, 600), input, ui, screen);
    EXPECT_EQ(input.Clicks().size(), 1u);
    EXPECT_TRUE(window.WantsCapture(false));
    // The same wish to play gives way when the caller says the cursor is needed.
    EXPECT_FALSE(window.WantsCapture(true)) << "a paused game keeps its cursor";

    // Within a frame, as the window feeds it, the click reaches the button once.
    bool pending = true;
    // Lets the hook send the press in the first frame and not in the second. The hook holds this
    // and the other locals by reference, so no frame may run after the test body ends.
    w.GetEngine().AddFrameBeginHook([&] {
        if (pending) window.Handle(MouseButton(SDL_BUTTON_LEFT, true, 200, 150), input, ui, screen);
        pending = false;
    });
    w.Frames(2);
    // The count also shows that the presses handled outside a frame above never ran the listener.
    EXPECT_EQ(clicks, 1);
}

// The window's input path as the desktop driver runs it: the frame's events, then the capture
// it decides from what the game shows.
class WindowInputPlay : public ::testing::Test {
protected:
    // The guide step is stored and the hook added before the scene loads, so both are in place for
    // its first frame. Step 0 opens with the prelude on screen; step 1 goes straight to play.
    void Start(int guideStep) {
        w.GetEngine().GetSettings().SetInt("GuideIndex", guideStep);
        w.GetEngine().AddFrameBeginHook([this] {
            Engine& engine = w.GetEngine();
            for (const SDL_Event& e : pending)
                window.Handle(e, engine.GetInput(), engine.Service<UiSystem>(), Screen);
            // Cleared once handled, so an event queued by a test arrives in one frame and does not
            // come again.
            pending.clear();
            // Runs after the events, so an Escape or a click from this frame already counts in the
            // decision.
            window.UpdateCapture(GamepadInput::WorksPanels(engine), false);
        });
        ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("Default"));
        w.Frames(2);
    }
    // A left click where the window's mouse finds the button, as the player aims it.
    void ClickOn(const std::string& path) {
        const Button* target = w.GetEngine().Service<UiSystem>().FindButton(path);
        ASSERT_NE(target, nullptr) << path;
        // Searches the screen on a 12 pixel grid, row by row from the top, and clicks the first
        // point where the hit test gives this button. A part covered by another button is passed
        // over. A button less than 12 pixels wide or high could fall between the points.
        for (int y = 0; y < Screen.y; y += 12) {
            for (int x = 0; x < Screen.x; x += 12) {
                if (w.GetEngine().Service<UiSystem>().HitTest(glm::vec2(x, y), Screen) != target)
                    continue;
                // The press and release are only queued here. The caller has to run a frame before
                // the click has any effect.
                pending.push_back(MouseButton(SDL_BUTTON_LEFT, true, x, y));
                pending.push_back(MouseButton(SDL_BUTTON_LEFT, false, x, y));
                return;
            }
        }
        FAIL() << "the mouse finds no " << path;
    }
    // Play has resumed: the cursor is captured again without a click on the world, and the
    // first motion of the mouse is look.
    void ExpectTheFirstMotionTurnsTheView() {
        w.Frames(2);
        EXPECT_GT(w.GetEngine().GetTime().TimeScale(), 0.0f);
        // Time and focus are checked before the mouse moves, so a failure tells a game still held
        // by a panel from a view that ignores motion.
        EXPECT_TRUE(InputFocus::Current().CharacterHasFocus());
        const glm::vec3 before = Facing();
        pending.push_back(Motion(640, 360, 60, 0));
        w.Frames(2);
        // A dot product of 0.9999 is a turn of about 0.8 degrees, so the 60 pixels of motion must
        // turn the view by more than that.
        EXPECT_LT(glm::dot(before, Facing()), 0.9999f) << "the view did not turn";
    }
    glm::vec3 Facing() const { return Camera::Main()->GetObject().GetTransform().Forward(); }

    static constexpr glm::vec2 Screen{1280.0f, 720.0f};
    TestWorld w;
    WindowInput window;
    std::vector<SDL_Event> pending;
};

TEST_F(WindowInputPlay, AfterThePausePanelsResumeTheFirstMotionTurnsTheView) {
    Start(1);
    pending.push_back(KeyEvent(SDL_SCANCODE_ESCAPE, true));
    w.Frames(1);
    // The release comes a frame after the press, so Escape is no longer down when Resume is
    // clicked.
    pending.push_back(KeyEvent(SDL_SCANCODE_ESCAPE, false));
    w.Frames(1);
    ASSERT_TRUE(ManagerUI::Instance()->IsPanelShown(UiPanel::Pause));
    // With the panel up the window must leave the cursor free, or the player could not reach the
    // button.
    EXPECT_FALSE(window.WantsCapture(GamepadInput::WorksPanels(w.GetEngine())));
    ClickOn("Hud/Pause/Content/Resume");
    w.Frames(1);
    ASSERT_FALSE(ManagerUI::Instance()->IsPanelShown(UiPanel::Pause));
    ExpectTheFirstMotionTurnsTheView();
}

TEST_F(WindowInputPlay, AfterThePreludesContinueTheFirstMotionTurnsTheView) {
    Start(0);
    ASSERT_TRUE(ManagerUI::Instance()->IsPanelShown(UiPanel::Prelude));
    EXPECT_FALSE(window.WantsCapture(GamepadInput::WorksPanels(w.GetEngine())))
        << "the prelude's button needs the cursor";
    w.Seconds(7.5);
    ClickOn("Hud/Prelude/Content/Continue");
    w.Frames(1);
    ASSERT_FALSE(ManagerUI::Instance()->IsPanelShown(UiPanel::Prelude));
    ExpectTheFirstMotionTurnsTheView();
}

// A conversation frees the cursor: its choices are buttons the mouse clicks, and the pad's
// focus moves among them as among any panel's buttons.
TEST_F(WindowInputPlay, AConversationsChoicesAreClickedAndThePadFocusesThem) {
    Start(1);
    auto& dialogue = w.GetEngine().Service<DialogueSystem>();
    // The merchant is used directly, without walking up or aiming, because the test is about the
    // conversation's buttons.
    ASSERT_TRUE(w.Find<InteractiveObject>("Island/Chunk0/View/Merchant")
                    ->Use(*FpsCharacter::LocalPlayer()));
    w.Frames(1);
    // Space moves past the lines that offer no choice. The limit of ten ends the loop if none ever
    // comes, and the check below then fails instead of the test hanging.
    for (int i = 0; i < 10 && dialogue.CurrentLine().choices.empty(); ++i) {
        pending.push_back(KeyEvent(SDL_SCANCODE_SPACE, true));
        pending.push_back(KeyEvent(SDL_SCANCODE_SPACE, false));
        w.Frames(1);
    }
    ASSERT_EQ(dialogue.CurrentLine().choices.size(), 2u);
    EXPECT_FALSE(window.WantsCapture(GamepadInput::WorksPanels(w.GetEngine())));
    const std::string base = "Hud/Dialogue/Box/Content/";
    std::vector<std::string> focus;
    for (const Button* b : w.GetEngine().Service<UiSystem>().FocusGroup())
        focus.push_back(WindowInput::ButtonPath(*b));
    // The order is part of the check: the pad steps through the choices from first to second, and
    // no button outside the box joins them.
    EXPECT_EQ(focus, (std::vector<std::string>{base + "Choice0", base + "Choice1"}));
    // Kept as a copy, because the dialogue's current line changes when the choice is clicked.
    const std::string line = dialogue.CurrentLine().text;
    ClickOn(base + "Choice1");
    w.Frames(2);
    EXPECT_TRUE(dialogue.CurrentLine().choices.empty()) << "the choice led on";
    EXPECT_NE(dialogue.CurrentLine().text, line);
}

}  // namespace
}  // namespace islands
