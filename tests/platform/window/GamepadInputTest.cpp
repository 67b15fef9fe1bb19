#include "platform/window/GamepadInput.h"

#include "ScratchFolder.h"
#include "core/PlayerData.h"
#include "economy/ResourceManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/fps/CameraShake.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/FirstPersonCamera.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/InputBindings.h"
#include "platform/input/Input.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/input/PadBindings.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "support/FirstDelivery.h"
#include "support/TestWorld.h"
#include "support/VirtualPad.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace islands {
namespace {

using test::TestWorld;
using test::VirtualPad;

TEST(GamepadInput, ShapesTheSticksPastTheDeadZoneAndCurvesTheLook) {
    struct Case {
        glm::vec2 stick;
        glm::vec2 shaped;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, {0.0f, 0.0f}},
        {{0.15f, 0.1f}, {0.0f, 0.0f}},  // inside the dead zone: centred
        {{0.6f, 0.0f}, {0.5f, 0.0f}},   // travel past the dead zone is rescaled
        {{0.0f, -1.0f}, {0.0f, -1.0f}},
        {{1.0f, 1.0f}, {0.70710677f, 0.70710677f}},  // a corner is no faster than an edge
    };
    for (const Case& c : cases) {
        const glm::vec2 shaped = GamepadInput::Shape(c.stick);
        EXPECT_NEAR(shaped.x, c.shaped.x, 1e-5f) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(shaped.y, c.shaped.y, 1e-5f) << c.stick.x << "," << c.stick.y;
    }
    const float frame = 1.0f / 60.0f;
    EXPECT_NEAR(GamepadInput::LookOf({1.0f, 0.0f}, frame).x, GamepadInput::LookSpeed * frame,
                1e-3f);
    // Half the travel turns a quarter as fast: fine aim near the centre.
    EXPECT_NEAR(GamepadInput::LookOf({0.0f, 0.5f}, frame).y, GamepadInput::LookSpeed * frame / 4,
                1e-3f);
}

// A world whose input is fed by the pad through the window's own reading of SDL's events.
struct PadWorld : ::testing::Test {
    TestWorld w;
    GamepadInput gamepad;  // starts SDL's controllers before the pad is plugged in
    std::optional<VirtualPad> pad;
    bool menu = false;

    void SetUp() override {
        ASSERT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER),
                  static_cast<Uint32>(SDL_INIT_GAMECONTROLLER));
        pad.emplace();
        ASSERT_GE(pad->index, 0) << SDL_GetError();
        w.GetEngine().AddFrameBeginHook([this] { Pump(); });
        w.Frames(1);
        ASSERT_EQ(gamepad.ControllerCount(), 1u);
    }
    void Pump() {
        Engine& engine = w.GetEngine();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            gamepad.Handle(event, engine.GetInput(), engine.Service<UiSystem>(),
                           engine.Service<PadBindings>(), engine.Service<InputBindings>(), menu);
        }
        gamepad.Apply(engine.GetInput(), engine.Service<UiSystem>(), 1.0f / 60.0f, menu);
    }
};

TEST_F(PadWorld, TheSticksMoveAndLookAndTheButtonsPressTheirActionsKeys) {
    Input& input = w.GetInput();
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);  // pushed away: forward
    pad->Axis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f);
    pad->Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    pad->Button(SDL_CONTROLLER_BUTTON_A, true);
    w.Frames(1);
    EXPECT_NEAR(input.MoveAxis().y, 1.0f, 1e-3f);
    EXPECT_NEAR(input.LookDelta().x, GamepadInput::LookSpeed / 60.0f, 0.1f);
    EXPECT_TRUE(input.GetKeyDown(Key::Mouse0));  // Fire
    EXPECT_TRUE(input.GetKeyDown(Key::Space));   // Jump
    EXPECT_TRUE(gamepad.LastUsed());

    // Held sticks keep looking every frame; a held button is not pressed again.
    w.Frames(1);
    EXPECT_NEAR(input.LookDelta().x, GamepadInput::LookSpeed / 60.0f, 0.1f);
    EXPECT_TRUE(input.GetKey(Key::Space));
    EXPECT_FALSE(input.GetKeyDown(Key::Space));

    pad->Button(SDL_CONTROLLER_BUTTON_A, false);
    pad->Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.45f);  // not yet let go
    pad->Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    w.Frames(1);
    EXPECT_TRUE(input.GetKeyUp(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Mouse0));
    EXPECT_EQ(input.ScrollDelta().y, -1.0f);  // the next quick slot

    // Pulled out mid-stride, it leaves nothing held.
    pad->Unplug();
    w.Frames(1);
    EXPECT_EQ(gamepad.ControllerCount(), 0u);
    EXPECT_FALSE(input.GetKey(Key::Mouse0));
    EXPECT_EQ(input.MoveAxis(), glm::vec2(0.0f));
    EXPECT_EQ(input.LookDelta(), glm::vec2(0.0f));
}

TEST_F(PadWorld, ReboundButtonsPressTheActionsKeysTheKeyboardRebindingIncluded) {
    Engine& engine = w.GetEngine();
    engine.Service<PadBindings>().RebindAndStore("Use", PadButton::A, engine.GetSettings());
    engine.Service<InputBindings>().Rebind(InputBindings::Use, Key::F);
    pad->Button(SDL_CONTROLLER_BUTTON_A, true);
    pad->Button(SDL_CONTROLLER_BUTTON_X, true);  // Jump's now, swapped with Use
    w.Frames(1);
    EXPECT_TRUE(w.GetInput().GetKeyDown(Key::F));
    EXPECT_TRUE(w.GetInput().GetKeyDown(Key::Space));
    EXPECT_FALSE(w.GetInput().GetKeyDown(Key::E));
}

TEST_F(PadWorld, RumblesOnlyWhileThePlayerLetsIt) {
    gamepad.Rumble(0.5f, 0.2f);
    ASSERT_EQ(pad->rumbles.size(), 1u);
    EXPECT_NEAR(pad->rumbles[0].first, 32767, 1);
    gamepad.SetRumbleEnabled(false);
    gamepad.Rumble(1.0f, 0.2f);
    EXPECT_EQ(pad->rumbles.size(), 1u);
}

TEST_F(PadWorld, APanelIsWorkedWithTheFocusAButtonAndBGoingBack) {
    // The HUD's own button, then a panel with three, drawn over it.
    w.File("scenes/Panel.json", R"({"objects": [{"name": "Hud", "components": [{"type": "Canvas"},
        {"type": "UiRect"}], "children": [
        {"name": "Touch", "components": [{"type": "UiRect"}], "children": [
            {"name": "Fire", "components": [{"type": "UiRect"}, {"type": "Button"}]}]},
        {"name": "Shop", "components": [{"type": "UiRect"}], "children": [
            {"name": "Pistol", "components": [{"type": "UiRect"}, {"type": "Button"}]},
            {"name": "Buy", "components": [{"type": "UiRect"}, {"type": "Button"}]},
            {"name": "Close", "components": [{"type": "UiRect"}, {"type": "Button"}]}]}]}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("Panel"));
    menu = true;
    w.Frames(1);
    EXPECT_EQ(gamepad.FocusedPath(), "Hud/Shop/Pistol");

    auto tap = [&](SDL_GameControllerButton button) {
        pad->Button(button, true);
        w.Frames(1);
        pad->Button(button, false);
        w.Frames(1);
    };
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(gamepad.FocusedPath(), "Hud/Shop/Buy");
    pad->Button(SDL_CONTROLLER_BUTTON_A, true);
    w.Frames(1);
    EXPECT_EQ(w.GetInput().Clicks(), std::vector<std::string>{"Hud/Shop/Buy"});
    pad->Button(SDL_CONTROLLER_BUTTON_A, false);
    tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    tap(SDL_CONTROLLER_BUTTON_DPAD_UP);  // round to the last
    EXPECT_EQ(gamepad.FocusedPath(), "Hud/Shop/Close");

    // A button that goes away takes the focus back to the panel's first.
    w.Find("Hud/Shop/Close")->SetActive(false);
    w.Frames(1);
    EXPECT_EQ(gamepad.FocusedPath(), "Hud/Shop/Pistol");

    pad->Button(SDL_CONTROLLER_BUTTON_B, true);
    w.Frames(1);
    EXPECT_TRUE(w.GetInput().GetKeyDown(Key::Escape));
    // In a panel the sticks neither walk nor look.
    pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, -1.0f);
    pad->Axis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f);
    w.Frames(1);
    EXPECT_EQ(w.GetInput().MoveAxis(), glm::vec2(0.0f));
    EXPECT_EQ(w.GetInput().LookDelta(), glm::vec2(0.0f));
}

TEST(PadBindings, AreStoredLikeTheKeysAndASwapKeepsBoth) {
    ScratchFolder dir;
    const auto path = dir / "settings.db";
    {
        TestWorld w;
        auto store = SettingsStore::Open(path);
        PadBindings& pad = w.GetEngine().Service<PadBindings>();
        EXPECT_EQ(pad.ButtonFor("Jump"), PadButton::A);
        pad.RebindAndStore("Reload", PadButton::A, *store);
        EXPECT_EQ(pad.ButtonFor("Reload"), PadButton::A);
        EXPECT_EQ(pad.ButtonFor("Jump"), PadButton::Y);  // took Reload's old button
        EXPECT_EQ(store->GetString(PadBindings::StoredKey("Jump")), "Y");
    }
    TestWorld w;
    auto store = SettingsStore::Open(path);
    store->SetString(PadBindings::StoredKey("Use"), "Thumb");  // no button
    PadBindings& pad = w.GetEngine().Service<PadBindings>();
    pad.Load(*store);
    EXPECT_EQ(pad.ButtonFor("Reload"), PadButton::A);
    EXPECT_EQ(pad.ButtonFor("Jump"), PadButton::Y);
    EXPECT_EQ(pad.ButtonFor("Use"), PadButton::X);
    EXPECT_TRUE(Log::Contains("'Thumb' for 'Use' is no pad button"));
}

}  // namespace
}  // namespace islands

namespace islands {
namespace {

// The built-in island played with the pad alone, through the window's reading of SDL's
// controller events. The test looks at the world as a player looks at the screen (where
// things stand, what the focus is on) and touches nothing but the pad's sticks and buttons.
struct PadPlayer {
    test::TestWorld w;
    SettingsStore& store = w.GetEngine().GetSettings();
    GamepadInput gamepad;  // starts SDL's controllers before the pad is plugged in
    std::optional<test::VirtualPad> pad;

    PadPlayer() {
        pad.emplace();
        Engine& engine = w.GetEngine();
        engine.AddFrameBeginHook([this, &engine] {
            const bool menu = GamepadInput::WorksPanels(engine);
            gamepad.RumbleFor(FpsCharacter::LocalPlayer());
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                gamepad.Handle(event, engine.GetInput(), engine.Service<UiSystem>(),
                               engine.Service<PadBindings>(), engine.Service<InputBindings>(),
                               menu);
            }
            gamepad.Apply(engine.GetInput(), engine.Service<UiSystem>(), test::TestWorld::FrameTime,
                          menu);
        });
        EXPECT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
        EXPECT_TRUE(w.LoadScene("Default"));
        w.Frames(2);
    }
    glm::vec3 At(const std::string& path) { return w.Find(path)->GetTransform().Position(); }

    // Turns with the right stick and walks with the left until within `stop` metres of the
    // point and facing it; false when that took more than `frames`.
    bool WalkTo(glm::vec3 target, float stop, int frames = 1200) {
        for (int f = 0; f < frames; ++f) {
            const test::Bearing b = test::BearingTo(target);
            const bool facing = std::abs(b.off) < 1.5f;
            pad->Axis(SDL_CONTROLLER_AXIS_RIGHTX,
                      facing
                          ? 0.0f
                          : std::copysign(std::min(1.0f, 0.3f + std::abs(b.off) / 45.0f), b.off));
            pad->Axis(SDL_CONTROLLER_AXIS_LEFTY,
                      b.distance <= stop || std::abs(b.off) > 25.0f ? 0.0f : -1.0f);
            w.Frames(1);
            if (b.Reached(stop)) {
                pad->Axis(SDL_CONTROLLER_AXIS_RIGHTX, 0.0f);
                pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, 0.0f);
                w.Frames(1);
                return true;
            }
        }
        return false;
    }
    void Tap(SDL_GameControllerButton button) {
        pad->Button(button, true);
        w.Frames(1);
        pad->Button(button, false);
        w.Frames(1);
    }
    // Moves the focus down the panel until it is on the button; false when it never gets there.
    bool FocusOn(const std::string& path) {
        for (int i = 0; i < 40 && gamepad.FocusedPath() != path; ++i)
            Tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        return gamepad.FocusedPath() == path;
    }
};

TEST(PadOnTheIsland, TheFirstDeliveryIsPlayedWithThePadAlone) {
    PadPlayer p;
    EXPECT_EQ(
        test::PlayFirstDelivery(p.w, [&](glm::vec3 target, float stop,
                                         int frames) { return p.WalkTo(target, stop, frames); }),
        "");
}

TEST(PadOnTheIsland, TheMenusContinueButtonIsReachedAndPressedWithThePad) {
    PadPlayer p;
    test::TestWorld& w = p.w;
    ASSERT_TRUE(w.LoadScene("Menu"));
    w.Frames(2);
    // With no player the pad works the menu: its buttons, not the closed settings panel's.
    ASSERT_FALSE(p.gamepad.FocusedPath().empty());
    ASSERT_TRUE(p.FocusOn("Menu/Continue"));
    p.Tap(SDL_CONTROLLER_BUTTON_A);
    w.Frames(2);
    EXPECT_EQ(w.Find("Menu"), nullptr);
    EXPECT_NE(FpsCharacter::LocalPlayer(), nullptr);
}

TEST(PadOnTheIsland, TheMerchantsFirstTalkIsReadToItsEndWithA) {
    PadPlayer p;
    test::TestWorld& w = p.w;
    ASSERT_TRUE(p.WalkTo(p.At("Island/Chunk0/View/Merchant"), 2.2f));
    p.Tap(SDL_CONTROLLER_BUTTON_X);  // use
    DialogueSystem& dialogue = w.GetEngine().Service<DialogueSystem>();
    ASSERT_TRUE(dialogue.IsConversationActive());
    // While he talks the pad works the conversation's panel: A presses the focused button.
    for (int i = 0; i < 40 && dialogue.IsConversationActive(); ++i) {
        EXPECT_FALSE(p.gamepad.FocusedPath().empty());
        p.Tap(SDL_CONTROLLER_BUTTON_A);
    }
    EXPECT_FALSE(dialogue.IsConversationActive());
    EXPECT_EQ(p.store.GetInt("Merchant_0", 0), 1);
}

TEST(PadOnTheIsland, ThePistolIsBoughtWithThePadAloneAndTheRecordingReplaysHeadless) {
    auto prepare = [](SettingsStore& settings) {
        settings.SetInt("PlayerResourceMoney", 700);
        settings.SetInt("Merchant_0", 1);  // his first talk is over: using him opens the shop
    };
    InputRecorder recorder;
    std::int64_t frames = 0;
    {
        PadPlayer p;
        test::TestWorld& w = p.w;
        Engine& engine = w.GetEngine();
        engine.AddFrameHook([&](float, float) {
            recorder.Record(static_cast<int>(engine.GetTime().FrameIndex()), engine.GetInput());
        });
        prepare(p.store);
        ASSERT_TRUE(p.WalkTo(p.At("Island/Chunk0/View/Merchant"), 2.2f));
        p.Tap(SDL_CONTROLLER_BUTTON_X);  // use
        for (int f = 0; f < 120 && !w.Find("Hud/Shop")->ActiveInHierarchy(); ++f) w.Frames(1);
        ASSERT_TRUE(w.Find("Hud/Shop")->ActiveInHierarchy());
        w.Frames(2);

        ASSERT_TRUE(p.FocusOn("Hud/Shop/Content/Items/Pistol"));
        p.Tap(SDL_CONTROLLER_BUTTON_A);
        ASSERT_TRUE(p.FocusOn("Hud/Shop/Content/Detail/Buy/Button"));
        p.Tap(SDL_CONTROLLER_BUTTON_A);
        EXPECT_EQ(p.store.GetInt("UpgradeRank_Pistol", -1), 0);

        p.Tap(SDL_CONTROLLER_BUTTON_B);  // back, as Escape
        w.Frames(2);
        EXPECT_FALSE(w.Find("Hud/Shop")->ActiveInHierarchy());
        EXPECT_GT(engine.GetTime().TimeScale(), 0.0f) << "the game goes on once the shop closes";
        frames = engine.GetTime().FrameIndex();
    }

    // What the pad did is in the recording as keys, stick, look and clicks: played back
    // without a pad, it buys the pistol too.
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(recorder.Text(), "pad.txt", error);
    ASSERT_TRUE(script) << error;
    test::TestWorld replay;
    ASSERT_TRUE(replay.LoadBuiltInContent()) << replay.ContentError();
    InputScriptPlayer player(std::move(*script));
    Engine& again = replay.GetEngine();
    again.AddFrameBeginHook([&] {
        player.Apply(static_cast<int>(again.GetTime().FrameIndex()), again.GetTime().GameTime(),
                     again.GetInput());
    });
    ASSERT_TRUE(replay.LoadScene("Default"));
    replay.Frames(2);
    prepare(again.GetSettings());
    while (again.GetTime().FrameIndex() < frames) replay.Frames(1);
    EXPECT_EQ(again.GetSettings().GetInt("UpgradeRank_Pistol", -1), 0);
    EXPECT_EQ(again.GetSettings().GetInt("PlayerResourceMoney", 0), 700);
}

}  // namespace
}  // namespace islands

namespace islands {
namespace {

TEST(PadOnTheIsland, AHitAndTheCamerasShakeRumbleUnlessThePlayerTurnedItOff) {
    PadPlayer p;
    test::TestWorld& w = p.w;
    std::optional<test::VirtualPad>& pad = p.pad;
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    ASSERT_NE(player, nullptr);
    w.Frames(2);
    const std::size_t still = pad->rumbles.size();
    player->Health()->AddDamage(5.0f);
    w.Frames(1);
    ASSERT_EQ(pad->rumbles.size(), still + 1);
    EXPECT_GT(pad->rumbles.back().first, 50000) << "a hit is a strong one";

    // The chunk's rise shakes the camera: the pad shakes as long.
    player->Camera()->GetObject().GetComponent<CameraShake>()->Shake(1.0f, 0.5f, false);
    w.Frames(10);
    EXPECT_GE(pad->rumbles.size(), still + 10);

    p.gamepad.SetRumbleEnabled(false);
    const std::size_t off = pad->rumbles.size();
    player->Health()->AddDamage(5.0f);
    w.Frames(10);
    EXPECT_EQ(pad->rumbles.size(), off);
}

}  // namespace
}  // namespace islands
