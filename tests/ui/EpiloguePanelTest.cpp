/*
 * Follows the epilogue from opening to menu in one test on the built-in scene. The widgets and
 * camera noted before it opens are what closing must bring back, so the steps depend on their
 * order. The panel is opened twice: once to be closed by code, once to be left by its button.
 */
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/fps/InputFocus.h"
#include "platform/render/Camera.h"
#include "support/GameScene.h"
#include "ui/EpiloguePanel.h"
#include "ui/ManagerUI.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace islands {
namespace {

using Epilogue = test::GameScene;

// The widgets of the interface that are shown, but the epilogue's own.
std::vector<std::string> ShownBesideTheEpilogue(test::TestWorld& w) {
    // Looks at the direct children of Hud and their own active flags, in child order, so two
    // results can be compared with ==.
    std::vector<std::string> shown;
    for (const Object* child : w.Find("Hud")->Children()) {
        if (child->ActiveSelf() && child->Name() != "Epilogue") shown.push_back(child->Name());
    }
    return shown;
}

TEST_F(Epilogue, ShowsTheIslandAloneThenTheCreditsAndTheWayBackToTheMenu) {
    const std::vector<std::string> before = ShownBesideTheEpilogue(w);
    // An empty list here would make the check for a hidden HUD below prove nothing.
    ASSERT_FALSE(before.empty());
    const Camera* player = Camera::Main();
    ManagerUI::Instance()->ShowEpiloguePanel();
    w.Frames(2);
    EXPECT_TRUE(ShownBesideTheEpilogue(w).empty()) << "the HUD is down";
    EXPECT_FALSE(InputFocus::Current().CharacterHasFocus()) << "the player's controls are held";
    // Another camera shows the island from above, and keeps going round it.
    const Camera* view = Camera::Main();
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view, player);
    // A copy of the position, so the distance check after 6.5 seconds has the old place to compare
    // with.
    const glm::vec3 at = view->GetObject().GetTransform().Position();
    EXPECT_GT(at.y, 40.0f);
    auto* panel = w.Find<EpiloguePanel>("Hud/Epilogue");
    EXPECT_FALSE(w.Find("Hud/Epilogue/Content/Credits")->ActiveSelf());
    EXPECT_FALSE(w.Find("Hud/Epilogue/Content/Back")->ActiveSelf());
    w.Seconds(6.5);
    EXPECT_TRUE(panel->IsFinished());
    EXPECT_TRUE(w.Find("Hud/Epilogue/Content/Credits")->ActiveSelf());
    EXPECT_TRUE(w.Find("Hud/Epilogue/Content/Back")->ActiveSelf());
    EXPECT_GT(glm::distance(view->GetObject().GetTransform().Position(), at), 1.0f);

    // Leaving it gives back what it took.
    ManagerUI::Instance()->ShowPanel(UiPanel::Epilogue, false);
    w.Frames(1);
    EXPECT_EQ(ShownBesideTheEpilogue(w), before);
    EXPECT_EQ(Camera::Main(), player);
    EXPECT_TRUE(InputFocus::Current().CharacterHasFocus());

    // Opened again because the first round was closed without the Back button.
    ManagerUI::Instance()->ShowEpiloguePanel();
    w.Seconds(6.5);
    w.Click("Hud/Epilogue/Content/Back");
    w.Frames(2);
    // The Hud is no longer found after the click, so pointers into the old scene, such as panel,
    // are left alone from here on.
    EXPECT_NE(w.Find("Menu"), nullptr);
    EXPECT_EQ(w.Find("Hud"), nullptr);
    EXPECT_TRUE(InputFocus::Current().CharacterHasFocus());
}

}  // namespace
}  // namespace islands
