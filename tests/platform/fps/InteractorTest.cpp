/*
 * Checks which interactive object the player is aiming at and what the use key does to it. The
 * fixture places three objects around the player and writes their enter, exit and used events into
 * one log, so tests compare the order of events across objects. Face turns the body and runs a
 * frame, after which the interactor's target matches the new direction. SetUp ends facing the
 * chest, so the log of a test begins with "enter Chest".
 */
#include "platform/fps/Interactor.h"

#include "WeaponsTestScene.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/InputFocus.h"
#include "platform/fps/InteractiveObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace islands {
namespace {

using test::TestWorld;
using ::testing::ElementsAre;

// A chest straight ahead, a door 45 degrees to the right whose collider is on a child, and a
// sign beyond reach 22 degrees to the left.
const char* const Interactables = R"(,
    {"name": "Chest", "position": [0, 0.5, 2], "components": [
        {"type": "BoxCollider"}, {"type": "CharacterHealth"},
        {"type": "InteractiveObject", "_tooltipName": "Chest", "_tooltipAction": "Open",
         "_usedActions": [{"target": "Chest", "component": "CharacterHealth", "operation": "AddDamage", "argument": 5.5}]}]},
    {"name": "Door", "position": [2, 0.5, 2], "components": [{"type": "InteractiveObject"}],
     "children": [{"name": "Panel", "components": [{"type": "BoxCollider"}]}]},
    {"name": "Sign", "position": [-2, 0.5, 5], "components": [{"type": "BoxCollider"}, {"type": "InteractiveObject"}]})";

class InteractorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::LoadWeaponsScene(w, Interactables)) << w.ContentError();
        player = FpsCharacter::LocalPlayer();
        for (const char* name : {"Chest", "Door", "Sign"}) {
            auto* o = w.Find<InteractiveObject>(name);
            // Copied into a string that each handler captures by value, so the handlers own the
            // name they log.
            const std::string n = name;
            o->CursorEnterEvent.Subscribe([this, n] { log.push_back("enter " + n); });
            o->CursorExitEvent.Subscribe([this, n] { log.push_back("exit " + n); });
            o->UsedEvent.Subscribe([this, n](FpsCharacter& c) {
                log.push_back("used " + n + " by " + c.GetObject().Name());
            });
        }
        // The scene's first frame already aimed at the chest: look away and back, heard.
        Face(180.0f);
        // Drops the events of the first aim and of looking away, leaving the next Face to log a
        // single "enter Chest".
        log.clear();
        Face(0.0f);
    }
    void Face(float yawDegrees) {
        player->GetTransform().SetRotation(
            glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
        w.Frames(1);
    }
    InteractiveObject* Target() { return player->GetComponent<Interactor>()->Target(); }
    TestWorld w;
    FpsCharacter* player = nullptr;
    std::vector<std::string> log;
};

TEST_F(InteractorTest, RaisesEnterAndExitOnceAsTheAimMovesFromObjectToObject) {
    // Further frames with the same aim must not log a second "enter Chest".
    w.Frames(3);
    EXPECT_EQ(Target(), w.Find<InteractiveObject>("Chest"));
    EXPECT_TRUE(Target()->IsUnderCursor());
    Face(45.0f);
    EXPECT_EQ(Target(), w.Find<InteractiveObject>("Door")) << "found above the struck collider";
    // The sign stands at (-2, 5), and atan(2/5) is about 21.8 degrees, so the aim points straight
    // at it and distance alone rules it out.
    Face(-21.8f);
    EXPECT_EQ(Target(), nullptr) << "the sign is out of reach";
    Face(0.0f);
    EXPECT_THAT(log,
                ElementsAre("enter Chest", "exit Chest", "enter Door", "exit Door", "enter Chest"));
}

TEST_F(InteractorTest, TheUseKeyUsesTheTargetOncePerPressAndRunsItsActions) {
    // Holding the key for ten frames counts as one use: health falls once, from 100 to 94.5. The
    // tap below is a second press and brings it to 89.
    w.Press(Key::E);
    w.Frames(10);
    w.Release(Key::E);
    w.Frames(1);
    EXPECT_EQ(w.Find<CharacterHealth>("Chest")->CurrentHealth(), 100.0f - 5.5f);
    w.Tap(Key::E);
    w.Frames(1);
    EXPECT_THAT(log, ElementsAre("enter Chest", "used Chest by Player", "used Chest by Player"));
    EXPECT_EQ(w.Find<CharacterHealth>("Chest")->CurrentHealth(), 100.0f - 11.0f);
}

TEST_F(InteractorTest, NothingIsAimedAtOrUsedWithoutFocusOrWhenTheObjectIsDisabled) {
    InputFocus& focus = InputFocus::Current();
    const InputFocus::ContextId menu = focus.Push("Shop");
    w.Tap(Key::E);
    w.Frames(1);
    EXPECT_EQ(Target(), nullptr);
    focus.Pop(menu);
    w.Frames(1);
    w.Find<InteractiveObject>("Chest")->SetEnabled(false);
    w.Tap(Key::E);
    w.Frames(1);
    EXPECT_EQ(Target(), nullptr);
    EXPECT_FALSE(w.Find<InteractiveObject>("Chest")->Use(*player));
    // Pushing the menu logs the first exit, popping it the second enter, and disabling the chest
    // the second exit. Neither tap adds a "used" entry.
    EXPECT_THAT(log, ElementsAre("enter Chest", "exit Chest", "enter Chest", "exit Chest"));
}

TEST_F(InteractorTest, AnObjectDestroyedWhenUsedIsLetGoQuietly) {
    // Requests the destruction from inside the chest's own used event, so the interactor must cope
    // with a target that goes away while it is being used.
    w.Find<InteractiveObject>("Chest")->UsedEvent.Subscribe(
        [this](FpsCharacter&) { w.GetEngine().Destroy(w.Find("Chest")); });
    // A non-null marker that is never dereferenced. Finding null in `seen` later proves that the
    // change event was raised.
    InteractiveObject* seen = reinterpret_cast<InteractiveObject*>(1);
    player->GetComponent<Interactor>()->TargetChangedEvent.Subscribe(
        [&](InteractiveObject* t) { seen = t; });
    w.Tap(Key::E);
    w.Frames(2);
    EXPECT_EQ(Target(), nullptr);
    EXPECT_EQ(seen, nullptr);
    // No "exit Chest" is raised for a target that was destroyed.
    EXPECT_THAT(log, ElementsAre("enter Chest", "used Chest by Player"));
}

}  // namespace
}  // namespace islands
