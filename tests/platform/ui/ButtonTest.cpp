/*
 * Tests buttons in small worlds, either loaded from scene JSON or built in code. Clicks arrive in
 * two ways: by path through the world, taking effect in the next frame, or directly through
 * Button::Click, at once. The tests follow which listeners run, also when they remove themselves,
 * destroy the button or lose their owner, and how refused clicks are logged. The last test asks
 * UiSystem which button lies under a window position.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace islands {
namespace {

using test::TestWorld;

// Canvas/Panel/{Close, Buy (not interactable)}, Canvas/Hidden/Open (inactive panel).
class ButtonClicks : public ::testing::Test {
protected:
    // The order matters: the scene text must be in place before content loads, and the scene
    // loaded before anything is looked up. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        w.File("scenes/S.json", R"({"objects": [
            {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
                {"name": "Panel", "components": [{"type": "UiRect"}], "children": [
                    {"name": "Close", "components": [{"type": "UiRect"}, {"type": "Button"}]},
                    {"name": "Buy", "components": [{"type": "UiRect"}, {"type": "Button", "_interactable": false}]}]},
                {"name": "Hidden", "active": false, "children": [
                    {"name": "Open", "components": [{"type": "Button"}]}]}]}]})");
        ASSERT_TRUE(w.LoadContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("S"));
        close = w.Find<Button>("Canvas/Panel/Close");
        ASSERT_NE(close, nullptr);
    }
    // The path must name an existing button, and count must outlive the clicks, since the listener
    // holds it by reference.
    Button* Listen(const std::string& path, int& count) {
        Button* b = w.Find<Button>(path);
        b->AddListener([&count] { ++count; });
        return b;
    }
    TestWorld w;
    Button* close = nullptr;
};

TEST_F(ButtonClicks, AClickFromInputCallsEachListenerOnceInTheFrameItArrives) {
    std::vector<std::string> calls;
    close->AddListener([&] { calls.push_back("first"); });
    close->AddListener([&] { calls.push_back("second"); });
    // A frame without input must not call the listeners.
    w.Frames(1);
    EXPECT_TRUE(calls.empty());
    w.Click("Canvas/Panel/Close");
    // The click only waits until now; running the frame delivers it, and the listeners run in the
    // order they were added.
    w.Frames(1);
    EXPECT_THAT(calls, ::testing::ElementsAre("first", "second"));
    w.Frames(2);
    EXPECT_EQ(calls.size(), 2u) << "a click lasts one frame";
    w.Click("Panel/Close");  // below the canvas, without its name
    w.Frames(1);
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(ButtonClicks, RemoveAllListenersLeavesOnlyTheHandlerAddedAfter) {
    int old = 0, mine = 0;
    Listen("Canvas/Panel/Close", old);
    close->RemoveAllListeners();
    EXPECT_EQ(close->ListenerCount(), 0u);
    w.Click("Canvas/Panel/Close");
    // This frame uses up the click before the new listener is added, so the count of one below
    // comes from the second click alone.
    w.Frames(1);
    EXPECT_EQ(old, 0);
    close->AddListener([&] { ++mine; });
    w.Click("Canvas/Panel/Close");
    w.Frames(1);
    EXPECT_EQ(old, 0);
    EXPECT_EQ(mine, 1);
}

TEST_F(ButtonClicks, InactiveOrNonInteractableOrMissingButtonsIgnoreTheClickAndSaySo) {
    int open = 0, buy = 0, closeCount = 0;
    Listen("Canvas/Hidden/Open", open);
    Listen("Canvas/Panel/Buy", buy);
    Button* c = Listen("Canvas/Panel/Close", closeCount);
    // This covers a third reason to refuse: the object is active and the button interactable, but
    // the component is disabled.
    c->SetEnabled(false);
    for (const char* path :
         {"Canvas/Hidden/Open", "Canvas/Panel/Buy", "Canvas/Panel/Close", "Canvas/Panel/Nothing"}) {
        w.Click(path);
    }
    w.Frames(1);
    EXPECT_EQ(open + buy + closeCount, 0);
    EXPECT_TRUE(Log::Contains("click on 'Canvas/Hidden/Open' ignored: the button is inactive",
                              LogLevel::Info));
    EXPECT_TRUE(Log::Contains("click on 'Canvas/Panel/Buy' ignored", LogLevel::Info));
    EXPECT_TRUE(
        Log::Contains("click on 'Canvas/Panel/Nothing' ignored: no button there", LogLevel::Info));
    // Without a level the search does not find the Info line matched just above, so a refused
    // click stays below what counts as a problem.
    EXPECT_FALSE(Log::Contains("Canvas/Panel/Nothing")) << "a stray click is no error";

    // A path of 10 KB is quoted as far as any line quotes a word: 80 characters and its size.
    Log::Clear();
    w.Click("Canvas/" + std::string(10240, 'x'));
    w.Frames(1);
    // The prefix "Canvas/" has 7 characters, so 73 more fill the 80, and the full size is 7 +
    // 10240 = 10247 bytes.
    EXPECT_TRUE(Log::Contains(
        "click on 'Canvas/" + std::string(73, 'x') + "... (10247 bytes)' ignored", LogLevel::Info));
    for (const Log::Line& line : Log::Lines()) EXPECT_LT(line.text.size(), 200u);

    // Activating the parent is enough: Open was not inactive itself, only placed under an inactive
    // object.
    w.Find("Canvas/Hidden")->SetActive(true);
    w.Click("Canvas/Hidden/Open");
    w.Frames(1);
    EXPECT_EQ(open, 1);
}

TEST_F(ButtonClicks, AListenerMayRewireOrDestroyTheButtonWhileItIsClicked) {
    int later = 0, replacement = 0;
    close->AddListener([&] {
        // The listener clears the list it is being called from, itself included, and then adds
        // another.
        close->RemoveAllListeners();
        close->AddListener([&] { ++replacement; });
    });
    close->AddListener([&] { ++later; });
    EXPECT_TRUE(close->Click());
    EXPECT_EQ(later, 1) << "this click still reaches the listeners it started with";
    // A listener added during a click waits for the next one; that second click then reaches the
    // replacement and no longer the removed listener.
    EXPECT_EQ(replacement, 0);
    EXPECT_TRUE(close->Click());
    EXPECT_EQ(replacement, 1);
    EXPECT_EQ(later, 1);

    Object* panel = w.Find("Canvas/Panel");
    close->RemoveAllListeners();
    close->AddListener([&] { w.GetEngine().DestroyImmediate(panel); });
    close->AddListener([&] { ++later; });
    // The first listener destroys the panel and the button with it, so close dangles after this
    // call and must not be used again.
    close->Click();
    EXPECT_EQ(later, 1) << "no listener runs after its button is gone";
}

TEST_F(ButtonClicks, ListenersOfADestroyedOwnerAreSkipped) {
    int count = 0;
    Object* owner = w.Create("Owner");
    // The life token ties the listener to its owner, so the owner's destruction silences it
    // without any call to remove it.
    close->AddListener(owner->LifeToken(), [&] { ++count; });
    w.GetEngine().DestroyImmediate(owner);
    close->Click();
    EXPECT_EQ(count, 0);
}

TEST(Button, AuthoredActionsRunOnClickAndRemoveAllListenersDropsThem) {
    TestWorld w;
    w.File("scenes/S.json", R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Bar", "components": [{"type": "Image", "_fillMethod": "Horizontal"}]},
            {"name": "Empty", "components": [{"type": "Button", "_onClick": [
                {"target": "Canvas/Bar", "operation": "SetFillAmount", "argument": 0.25}]}]}]}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("S"));
    auto* button = w.Find<Button>("Canvas/Empty");
    auto* bar = w.Find<Image>("Canvas/Bar");
    // An action written in the scene counts as a listener, which is why RemoveAllListeners drops
    // it as well.
    EXPECT_EQ(button->ListenerCount(), 1u);
    w.Click("Canvas/Empty");
    w.Frames(1);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.25f);
    // The fill is moved away from 0.25 first, so an action that still ran would show.
    bar->SetFillAmount(1.0f);
    button->RemoveAllListeners();
    button->Click();
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
}

TEST(UiSystem, HitTestFindsTheTopmostInteractableButtonUnderThePointer) {
    TestWorld w;
    auto* hud = w.Create("Hud")->AddComponent<Canvas>();
    auto* popup = w.Create("Popup")->AddComponent<Canvas>();
    auto add = [&](Canvas* canvas, const char* name, glm::vec2 anchor, glm::vec2 size) {
        Object* o = w.Create(name, &canvas->GetObject());
        auto* rect = o->AddComponent<UiRect>();
        // With both anchors on one point the rect does not stretch with its parent, so the size
        // delta is its full size.
        rect->SetAnchors(anchor, anchor);
        rect->SetSizeDelta(size);
        return o->AddComponent<Button>();
    };
    // Along the top-right corner of the 1920x1080 screen: Back under Front, both 200 across.
    Button* back = add(hud, "Back", {1, 1}, {200, 200});
    Button* front = add(hud, "Front", {1, 1}, {200, 200});
    Button* popupButton = add(popup, "Ok", {0.5f, 0.5f}, {300, 100});
    UiSystem& ui = w.GetEngine().Service<UiSystem>();
    const glm::vec2 screen(1920, 1080);
    // The point lies 30 pixels in from the right and top edges, inside the part of both corner
    // buttons that is on screen.
    const glm::vec2 nearTopRight(1890, 30);  // window pixels, y down
    EXPECT_EQ(ui.HitTest(nearTopRight, screen), front) << "the later widget is drawn on top";
    front->SetInteractable(false);
    // A button that is not interactable does not block the pointer; the one beneath it is found
    // instead.
    EXPECT_EQ(ui.HitTest(nearTopRight, screen), back);
    back->GetObject().SetActive(false);
    EXPECT_EQ(ui.HitTest(nearTopRight, screen), nullptr);
    EXPECT_EQ(ui.HitTest({10, 1070}, screen), nullptr) << "bottom-left corner holds nothing";

    EXPECT_EQ(ui.HitTest({960, 540}, screen), popupButton);
    // At twice the pixels the same canvas units cover twice the screen.
    EXPECT_EQ(ui.HitTest({960 * 2 + 290, 540 * 2}, screen * 2.0f), popupButton);
    EXPECT_EQ(ui.HitTest({960 * 2 + 310, 540 * 2}, screen * 2.0f), nullptr);

    // A centred button on the Hud under the popup's: the higher sort order wins.
    Button* under = add(hud, "Under", {0.5f, 0.5f}, {300, 100});
    EXPECT_EQ(ui.HitTest({960, 540}, screen), popupButton)
        << "equal orders: the later canvas is on top";
    // Raising the order lifts the whole Hud canvas over the popup, although the popup was created
    // later.
    hud->SetSortOrder(1);
    EXPECT_EQ(ui.HitTest({960, 540}, screen), under);
}

}  // namespace
}  // namespace islands
