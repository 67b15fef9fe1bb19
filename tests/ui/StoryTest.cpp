/*
 * Plays the story parts of the default scene as a player would, by walking, using objects and
 * pressing keys, and checks the panels, guide steps and stored values that follow. Progress lives
 * in the store, which survives a scene load, so tests write values there and load the scene again
 * to start from a given point or to imitate a restart. Story supplies the helpers for using an
 * object and finishing a conversation. FreshStory begins at guide step 0, where the prelude is
 * open.
 */
#include "core/PlayerData.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/InputFocus.h"
#include "platform/fps/InteractiveObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "shop/Merchant.h"
#include "support/GameScene.h"
#include "ui/Epilogue.h"
#include "ui/Guide.h"
#include "ui/ManagerUI.h"
#include "ui/PreludePanel.h"
#include "ui/Storyteller.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace islands {
namespace {

struct Story : test::GameScene {
    DialogueSystem& dialogue = w.GetEngine().Service<DialogueSystem>();
    FpsCharacter* Player() { return FpsCharacter::LocalPlayer(); }
    // Fails if the object refuses the use. ASSERT leaves only this helper, not the calling test,
    // so the test's next checks still run. The extra frame lets the effects of the use appear.
    void Use(const std::string& path) {
        ASSERT_TRUE(w.Find<InteractiveObject>(path)->Use(*Player())) << path;
        w.Frames(1);
    }
    // Goes through the running conversation as a player would: Space, or the first choice.
    void TalkToTheEnd() {
        // The limit of 20 steps turns a conversation that never ends into a failed check instead
        // of an endless loop.
        for (int i = 0; i < 20 && dialogue.IsConversationActive(); ++i) {
            w.Tap(dialogue.CurrentLine().choices.empty() ? Key::Space : Key::Alpha1);
            w.Frames(1);
        }
        ASSERT_FALSE(dialogue.IsConversationActive());
    }
    bool Shown(const std::string& path) { return w.Find(path)->ActiveInHierarchy(); }
};

struct FreshStory : Story {
    void SetUp() override {
        // The step is stored before Start(), so the scene comes up with the prelude open.
        store.SetInt("GuideIndex", 0);
        Start();
    }
};

TEST_F(FreshStory, ThePreludeHoldsTheControlsUntilItsButtonLetsThePlayerGo) {
    ASSERT_TRUE(ManagerUI::Instance()->IsPanelShown(UiPanel::Prelude));
    EXPECT_FALSE(InputFocus::Current().CharacterHasFocus());
    const glm::vec3 start = Player()->Position();
    // W stays down until the end of the test. The same key press first proves that the player is
    // held, moving less than 5 cm in 3 s, and later that walking resumes without a new press.
    w.Press(Key::W);
    w.Seconds(3.0);
    EXPECT_NEAR(glm::distance(Player()->Position(), start), 0.0f, 0.05f);  // held
    auto* prelude = w.Find<PreludePanel>("Hud/Prelude");
    EXPECT_EQ(prelude->ShownContinueButton(), nullptr);
    // The continue button is still missing after 3 s and must be there after 7.5 s.
    w.Seconds(4.5);
    ASSERT_NE(prelude->ShownContinueButton(), nullptr);
    w.Click("Hud/Prelude/Content/Continue");
    w.Frames(1);
    EXPECT_FALSE(ManagerUI::Instance()->IsPanelShown(UiPanel::Prelude));
    EXPECT_TRUE(InputFocus::Current().CharacterHasFocus());
    EXPECT_EQ(PlayerData::GuideIndex(), 1);
    EXPECT_TRUE(Shown("Hud/Guide/Step1"));
    EXPECT_FALSE(Shown("Hud/Guide/Step0"));
    w.Seconds(1.0);
    EXPECT_GT(glm::distance(Player()->Position(), start), 1.0f);  // walking again
}

TEST_F(Story, TheMerchantTalksOnceThenOpensTheShopAndTheGuideMovesOn) {
    Use("Island/Chunk0/View/Merchant");
    ASSERT_TRUE(dialogue.IsConversationActive());
    EXPECT_FALSE(ManagerUI::Instance()->IsPanelShown(UiPanel::Shop));
    EXPECT_TRUE(Shown("Hud/Dialogue/Box"));
    EXPECT_TRUE(Shown("Hud/Dialogue/Box/Content/Portrait/merchant_name"));
    EXPECT_FALSE(Shown("Hud/Dialogue/Box/Content/Portrait/storyteller0_name"));
    TalkToTheEnd();
    EXPECT_EQ(store.GetInt("Merchant_0"), 1);
    EXPECT_TRUE(ManagerUI::Instance()->IsPanelShown(UiPanel::Shop));
    EXPECT_EQ(PlayerData::GuideIndex(), 2);
    EXPECT_FALSE(Shown("Hud/Dialogue/Box"));

    // Later, and after a restart, the shop opens at once.
    ManagerUI::Instance()->ShowShop(false);
    // Loading the scene again rebuilds its objects while the store keeps Merchant_0 at 1. That
    // value is what lets the merchant skip the talk.
    ASSERT_TRUE(w.LoadScene("Default"));
    w.Frames(2);
    Use("Island/Chunk0/View/Merchant");
    EXPECT_FALSE(dialogue.IsConversationActive());
    EXPECT_TRUE(ManagerUI::Instance()->IsPanelShown(UiPanel::Shop));
}

// Walking up to the merchant from any side stops the player's eyes far enough out of his
// counter that not even the corners of the view's near plane reach into it at 1280x720.
TEST_F(Story, WalkingIntoTheMerchantsCounterKeepsTheViewOutOfIt) {
    Transform& counter = w.Find("Island/Chunk0/View/Merchant/Counter")->GetTransform();
    Transform& eye = w.Find("Player/Camera")->GetTransform();
    const Camera* lens = w.Find<Camera>("Player/Camera");
    ASSERT_NE(lens, nullptr);
    const float halfHeight = std::tan(glm::radians(lens->FieldOfView()) * 0.5f);
    const float aspect = 1280.0f / 720.0f;
    // Distance from the eye to a corner of the near plane: the near distance n is joined by n*h
    // upwards and n*h*aspect sideways, where h is the tangent of half the vertical angle. For a 60
    // degree view h is 0.577, and the corner lies about 1.55 n away.
    const float reach =
        lens->NearClip() * std::sqrt(1.0f + halfHeight * halfHeight * (1.0f + aspect * aspect));
    const glm::vec3 half = counter.LossyScale() * 0.5f;
    const glm::vec3 centre = counter.Position();
    // How far the eye stands out of the counter's footprint, in metres.
    auto outside = [&] {
        const glm::vec3 rel = eye.Position() - centre;
        const float dx = std::max(std::abs(glm::dot(rel, counter.Right())) - half.x, 0.0f);
        const float dz = std::max(std::abs(glm::dot(rel, counter.Forward())) - half.z, 0.0f);
        return std::sqrt(dx * dx + dz * dz);
    };
    // Start and aim in the counter's own frame (x along it, z out in front), in metres.
    struct Approach {
        const char* name;
        glm::vec2 start, aim;
    };
    const Approach approaches[] = {
        {"head on", {0.0f, 3.0f}, {0.0f, 0.0f}},
        {"at its end, slanting", {2.5f, 2.5f}, {0.9f, 0.0f}},
        {"along it, from the side", {3.5f, 0.0f}, {0.0f, 0.0f}},
        {"at its corner", {-3.0f, 2.0f}, {-1.0f, 0.3f}},
    };
    for (const Approach& a : approaches) {
        SCOPED_TRACE(a.name);
        auto world = [&](glm::vec2 p) {
            return centre + counter.Right() * p.x + counter.Forward() * p.y;
        };
        glm::vec3 start = world(a.start), way = world(a.aim) - start;
        // The counter's centre has a height of its own, so the start takes the player's. The yaw
        // from atan2(x, z) turns +z towards the aim: a way along +x gives 90 degrees.
        start.y = Player()->Position().y;
        const glm::quat facing = glm::angleAxis(std::atan2(way.x, way.z), glm::vec3(0, 1, 0));
        Player()->Teleport(start, facing);
        w.Frames(2);
        ASSERT_GT(outside(), reach);
        w.Press(Key::W);
        float nearest = outside();
        for (int frame = 0; frame < 90; ++frame) {
            w.Frames(1);
            // The smallest distance over all 90 frames counts, so a view that dips into the
            // counter for one frame and is pushed out again still fails.
            nearest = std::min(nearest, outside());
        }
        w.Release(Key::W);
        w.Frames(1);
        EXPECT_GT(nearest, reach);
        EXPECT_LT(nearest, 0.6f);  // the walk did reach the counter
    }
}

TEST_F(Story, ThreeStorytellersBringTheEpilogueAndTheirMarksStayGone) {
    // These values are written after the scene first started, so it is loaded again to bring up
    // the chunks where the later storytellers stand.
    store.SetInt("Level", 5);
    store.SetInt("CheckpointIndex", 5);
    ASSERT_TRUE(w.LoadScene("Default"));
    w.Frames(2);
    const std::string tellers[] = {"Island/Chunk1/View/Storyteller0",
                                   "Island/Chunk3/View/Storyteller1",
                                   "Island/Chunk5/View/Storyteller2"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(tellers[i]);
        EXPECT_TRUE(Shown(tellers[i] + "/Mark"));
        Use(tellers[i]);
        TalkToTheEnd();
        EXPECT_EQ(store.GetInt("Storyteller_" + std::to_string(i)), 1);
        EXPECT_FALSE(Shown(tellers[i] + "/Mark"));
        if (i == 0) {  // the same story twice counts once
            Use(tellers[0]);
            TalkToTheEnd();
        }
    }
    EXPECT_FALSE(ManagerUI::Instance()->IsPanelShown(UiPanel::Epilogue));
    // The epilogue waits about five seconds after the last talk: it is still closed after 4.8 s
    // and open after 5.2 s.
    w.Seconds(4.8);
    EXPECT_FALSE(ManagerUI::Instance()->IsPanelShown(UiPanel::Epilogue));
    w.Seconds(0.4);
    EXPECT_TRUE(ManagerUI::Instance()->IsPanelShown(UiPanel::Epilogue));

    ASSERT_TRUE(w.LoadScene("Default"));
    w.Frames(2);
    for (const std::string& teller : tellers) EXPECT_FALSE(Shown(teller + "/Mark")) << teller;
}

TEST_F(Story, TheGuideShowsOnlyTheStoredStepAndOnlyItCanComplete) {
    store.SetInt("GuideIndex", 2);
    ASSERT_TRUE(w.LoadScene("Default"));
    w.Frames(2);
    EXPECT_FALSE(Shown("Hud/Guide/Step0"));
    EXPECT_FALSE(Shown("Hud/Guide/Step1"));
    EXPECT_TRUE(Shown("Hud/Guide/Step2"));
    EXPECT_FALSE(Shown("Hud/Guide/Step3"));
    // Step 3 is not the stored step, so completing it must change nothing and the index stays at
    // 2.
    w.Find<Guide>("Hud/Guide/Step3")->OnComplete();
    EXPECT_EQ(PlayerData::GuideIndex(), 2);
    // -1 is no step index, so it shows that nothing was announced. The event carries the step just
    // completed, 2, while the stored index has already moved to 3.
    int announced = -1;
    Guide::GuideCompleteEvent().Subscribe([&](int index) { announced = index; });
    // The step completes when the player reaches the receiver.
    Player()->Teleport(w.Find("Island/Chunk0/View/GuideDeliver")->GetTransform().Position(),
                       glm::quat(1, 0, 0, 0));
    w.Frames(3);
    EXPECT_EQ(PlayerData::GuideIndex(), 3);
    EXPECT_EQ(announced, 2);
    EXPECT_FALSE(Shown("Hud/Guide/Step2"));
    EXPECT_TRUE(Shown("Hud/Guide/Step3"));
}

}  // namespace
}  // namespace islands
