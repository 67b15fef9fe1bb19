/*
 * Checks who receives the controls and which keys drive them. The first tests work directly on the
 * focus stack and the key bindings of the current engine, recording their change events. The motor
 * tests then load a walking character and a hidden menu, and run real frames to see that focus and
 * rebinding reach the movement and the camera. A world has to exist before Current() is used, and
 * a new world starts with default bindings.
 */
#include "platform/fps/InputFocus.h"

#include "platform/fps/FirstPersonCamera.h"
#include "platform/fps/FpsMotor.h"
#include "platform/fps/InputBindings.h"
#include "platform/input/Input.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace islands {
namespace {

using test::TestWorld;
using ::testing::ElementsAre;

TEST(InputFocus, APushedContextTakesTheFocusAndPoppingGivesItBackInAnyOrder) {
    TestWorld w;
    InputFocus& focus = InputFocus::Current();
    EXPECT_TRUE(focus.CharacterHasFocus());
    std::vector<InputFocus::ContextId> tops;
    focus.FocusChangedEvent.Subscribe([&](InputFocus::ContextId top) { tops.push_back(top); });
    const InputFocus::ContextId shop = focus.Push("Shop");
    const InputFocus::ContextId pause = focus.Push("Pause");
    EXPECT_EQ(focus.TopName(), "Pause");
    focus.Pop(shop);  // under the pause menu: the focus stays where it is
    EXPECT_TRUE(focus.HasFocus(pause));
    focus.Pop(pause);
    EXPECT_TRUE(focus.CharacterHasFocus());
    // Four stack operations give three events, because removing "Shop" from beneath "Pause" leaves
    // the top unchanged.
    EXPECT_THAT(tops, ElementsAre(shop, pause, InputFocus::Character));

    // `pause` has already gone, so this pop is logged and ignored. The character's own context is
    // the base of the stack and is refused, which keeps the depth at 1.
    focus.Pop(pause);
    focus.Pop(InputFocus::Character);
    EXPECT_EQ(focus.Depth(), 1u);
    EXPECT_TRUE(Log::Contains("no input context"));
    EXPECT_TRUE(Log::Contains("cannot be popped"));
}

TEST(InputBindings, RebindingAnnouncesOnlyChangesAndEachEngineStartsFromTheDefaults) {
    {
        TestWorld w;
        InputBindings& bindings = InputBindings::Current();
        const std::pair<std::string_view, Key> defaults[] = {
            {InputBindings::Jump, Key::Space}, {InputBindings::Fire, Key::Mouse0},
            {InputBindings::Aim, Key::Mouse1}, {InputBindings::Reload, Key::R},
            {InputBindings::Use, Key::E},      {InputBindings::Run, Key::LeftShift},
            {InputBindings::Forward, Key::W},  {InputBindings::Back, Key::S},
            {InputBindings::Left, Key::A},     {InputBindings::Right, Key::D}};
        for (const auto& [action, key] : defaults)
            EXPECT_EQ(bindings.KeyFor(action), key) << action;
        std::vector<std::string> changes;
        bindings.BindingsChangedEvent.Subscribe([&](const std::string& action, Key key) {
            changes.push_back(action + "=" + std::string(KeyName(key)));
        });
        bindings.Rebind(InputBindings::Use, Key::F);
        // Binding the same key again is no change and adds nothing to `changes`.
        bindings.Rebind(InputBindings::Use, Key::F);
        bindings.Rebind("Inspect", "I");
        // An empty action name and an unknown key name are both refused with a log entry. Jump
        // therefore keeps Space.
        bindings.Rebind("", Key::Q);
        bindings.Rebind(InputBindings::Jump, "Nope");
        EXPECT_EQ(bindings.KeyFor(InputBindings::Jump), Key::Space);
        EXPECT_EQ(bindings.KeyFor("Unbound"), std::nullopt);
        bindings.ResetToDefaults();
        // The reset announces "Use" going back to E. "Inspect" has no default key, and its reset
        // is not announced.
        EXPECT_THAT(changes, ElementsAre("Use=F", "Inspect=I", "Use=E"));
        EXPECT_TRUE(Log::Contains("no key 'Nope'"));
        EXPECT_TRUE(Log::Contains("needs a name"));
        // Left rebound when the scope ends, so the check on the fresh world would fail if bindings
        // outlived their engine.
        bindings.Rebind(InputBindings::Fire, Key::F);
    }
    TestWorld fresh;
    EXPECT_EQ(InputBindings::Current().KeyFor(InputBindings::Fire), Key::Mouse0);
}

// The four ways to walk are actions too: the player may move with the arrows, and a way left
// unbound is not walked.
TEST(InputBindings, WalkingFollowsTheKeysBoundToTheFourWays) {
    TestWorld w;
    InputBindings& bindings = InputBindings::Current();
    Input& input = w.GetInput();
    struct Case {
        Key held;
        glm::vec2 axis;
    };
    // Starts a new input frame and holds the key just long enough to read the axis. Releasing it
    // before returning keeps one case from adding to the next.
    const auto walk = [&](Key held) {
        input.BeginFrame();
        input.SetKey(held, true);
        const glm::vec2 axis = bindings.MoveAxis(input);
        input.SetKey(held, false);
        return axis;
    };
    // The up arrow gives no motion here because it is not bound by default; the rebinding below
    // makes it walk forward.
    for (const Case& c : {Case{Key::W, {0, 1}}, Case{Key::S, {0, -1}}, Case{Key::A, {-1, 0}},
                          Case{Key::D, {1, 0}}, Case{Key::Up, {0, 0}}})
        EXPECT_EQ(walk(c.held), c.axis) << KeyName(c.held);
    bindings.Rebind(InputBindings::Forward, Key::Up);
    bindings.Rebind(InputBindings::Left, Key::Left);
    EXPECT_EQ(walk(Key::Up), glm::vec2(0, 1));
    EXPECT_EQ(walk(Key::Left), glm::vec2(-1, 0));
    EXPECT_EQ(walk(Key::W), glm::vec2(0)) << "the old key walks no more";
    input.BeginFrame();
    input.SetMove({0.5f, 0.5f});
    EXPECT_EQ(bindings.MoveAxis(input), glm::vec2(0.5f, 0.5f)) << "the stick still wins";
}

// A character standing on a floor with a motor and a camera, and a hidden menu that takes the
// focus while shown.
class FpsMotorTest : public ::testing::Test {
protected:
    // Runs half a second before the test body, so the character has settled on the floor by the
    // time a test takes its position as a baseline.
    void SetUp() override {
        w.File("scenes/Walk.json", R"({"objects": [
            {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "_size": [60, 1, 60]}]},
            {"name": "Player", "position": [0, 0.92, 0], "components": [
                {"type": "FpsCharacter"}, {"type": "CharacterController"}, {"type": "FpsMotor"}],
             "children": [{"name": "Camera", "position": [0, 1.6, 0], "components": [{"type": "FirstPersonCamera"}]}]},
            {"name": "Menu", "active": false, "components": [{"type": "InputContext", "_name": "Menu"}]}]})");
        ASSERT_TRUE(w.LoadContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("Walk"));
        player = w.Find("Player");
        // The same `look` is added in each frame until a test changes it, so a nonzero value keeps
        // turning the view.
        w.GetEngine().AddFrameBeginHook([this] { w.GetInput().AddLook(look); });
        w.Seconds(0.5);
    }
    float Z() const { return player->GetTransform().Position().z; }
    float Y() const { return player->GetTransform().Position().y; }
    TestWorld w;
    Object* player = nullptr;
    glm::vec2 look{0.0f};
};

TEST_F(FpsMotorTest, AMenuStopsWalkingAndLookingAndGivesTheControlsBackWhenItCloses) {
    FirstPersonCamera* camera = w.Find<FirstPersonCamera>("Player/Camera");
    // W is not released in this test. Walking must stop and resume through the focus alone,
    // without a new key press.
    w.Press(Key::W);
    w.Seconds(0.5);
    const float walked = Z();
    EXPECT_GT(walked, 1.5f);

    // Activating the object is enough for its InputContext to take the focus, and deactivating it
    // gives the focus back.
    w.Find("Menu")->SetActive(true);
    EXPECT_FALSE(InputFocus::Current().CharacterHasFocus());
    look = {0, 50};
    w.Seconds(0.5);
    EXPECT_NEAR(Z(), walked, 0.1f) << "held W does nothing under the menu";
    EXPECT_EQ(camera->Pitch(), 0.0f);

    w.Find("Menu")->SetActive(false);
    w.Seconds(0.5);
    EXPECT_GT(Z(), walked + 1.5f);
    // `look` is still (0, 50), so the pitch that stayed at 0 under the menu now grows.
    EXPECT_GT(camera->Pitch(), 0.0f);
}

TEST_F(FpsMotorTest, RebindingJumpChangesTheKeyTheMotorReads) {
    const float ground = Y();
    InputBindings::Current().Rebind(InputBindings::Jump, Key::J);
    // The old key is tried first, while the character still stands on the ground. After a jump
    // with J the height could no longer show that Space does nothing.
    w.Tap(Key::Space);
    w.Seconds(0.2);
    EXPECT_NEAR(Y(), ground, 0.02f);
    w.Tap(Key::J);
    w.Seconds(0.2);
    EXPECT_GT(Y(), ground + 0.5f);
}

}  // namespace
}  // namespace islands
