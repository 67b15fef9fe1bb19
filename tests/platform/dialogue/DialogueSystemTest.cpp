/*
 * Plays a small conversation from a trigger, through the on-screen panel, to the actions run at
 * its end, and checks that broken conversation files are refused on loading. The fixture writes
 * one conversation and one scene into a test world, and the tests then drive them by clicks, keys
 * or direct calls. Input is followed by a frame before the panel is read. The refusal tests load
 * content only and need no scene.
 */
#include "platform/core/Object.h"
#include "platform/dialogue/Conversation.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/DialogueSystemTrigger.h"
#include "platform/dialogue/Usable.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/InputFocus.h"
#include "platform/fps/InteractiveObject.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace islands {
namespace {

using test::TestWorld;

// A greeting, a question with two answers (one loops back), and a farewell.
constexpr const char* Talk = R"({"type": "Conversation", "id": 7, "actors": ["Merchant", "Player"],
  "lines": [
    {"id": "hello", "speaker": "Merchant", "text": "merchant_hello", "next": "ask"},
    {"id": "ask", "speaker": "Merchant", "text": "merchant_ask", "choices": [
        {"text": "answer_again", "next": "hello"}, {"text": "answer_bye", "next": "bye"}]},
    {"id": "bye", "speaker": "Player", "text": "player_bye"}]})";

// Lamp/Light starts inactive and the end action toggles it, so an active light afterwards means
// the action ran an odd number of times. The panel has two choice buttons, as many as the "ask"
// line has answers. The Usable name differs from the object's name, so a test can tell which one
// the panel shows.
constexpr const char* Scene = R"({"objects": [
  {"name": "Merchant", "tag": "Npc", "components": [
     {"type": "InteractiveObject"}, {"type": "Usable", "_overrideName": "Old Pete"},
     {"type": "DialogueSystemTrigger", "_conversation": "Talk"},
     {"type": "DialogueSystemEvents", "_onConversationEnd": [{"target": "Lamp", "operation": "ToggleGrass"}]}]},
  {"name": "Lamp", "components": [{"type": "GrassManager", "_grassRoot": "Lamp/Light"}],
   "children": [{"name": "Light", "active": false}]},
  {"name": "Player", "tag": "Player", "components": [{"type": "FpsCharacter"}]},
  {"name": "Ui", "components": [{"type": "Canvas"},
     {"type": "DialoguePanel", "_root": "Ui/Dialogue", "_speakerText": "Ui/Dialogue/Speaker",
      "_lineText": "Ui/Dialogue/Line", "_continueButton": "Ui/Dialogue/Continue",
      "_choiceButtons": ["Ui/Dialogue/Choice0", "Ui/Dialogue/Choice1"]}],
   "children": [{"name": "Dialogue", "components": [{"type": "UiRect"}], "children": [
     {"name": "Speaker", "components": [{"type": "UiRect"}, {"type": "Text"}]},
     {"name": "Line", "components": [{"type": "UiRect"}, {"type": "Text"}]},
     {"name": "Continue", "components": [{"type": "UiRect"}, {"type": "Button"}]},
     {"name": "Choice0", "components": [{"type": "UiRect"}, {"type": "Button"}],
      "children": [{"name": "Label", "components": [{"type": "UiRect"}, {"type": "Text"}]}]},
     {"name": "Choice1", "components": [{"type": "UiRect"}, {"type": "Button"}],
      "children": [{"name": "Label", "components": [{"type": "UiRect"}, {"type": "Text"}]}]}]}]}]})";

struct Dialogue : ::testing::Test {
    TestWorld w;
    DialogueSystem& dialogue = w.GetEngine().Service<DialogueSystem>();
    // The files have to exist before LoadContent reads them, and the scene is loaded after the
    // content because its trigger names the Talk conversation.
    void SetUp() override {
        w.File("assets/Talk.json", Talk);
        w.File("scenes/S.json", Scene);
        ASSERT_TRUE(w.LoadContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("S"));
        // The brackets mark text that went through this lookup. A label without them, such as "Old
        // Pete", did not come from it.
        dialogue.SetTextSource([](const std::string& name) { return "<" + name + ">"; });
        // The scene does not author the Dialogue object as inactive, yet the tests expect it
        // hidden once this frame has run.
        w.Frames(1);
    }
    // The found Text is used without a null check, so the path must name an object that carries
    // one.
    std::string Shown(const std::string& path) { return w.Find<Text>(path)->String(); }
};

// Walks the whole conversation once round its loop: hello, ask, back to hello, ask, bye, end.
// Lines are advanced by click, Space and Return in turn, and answers are picked by number key and
// by click, so both kinds of input are covered.
TEST_F(Dialogue, UsingACharacterPlaysItsConversationThroughThePanelAndRunsItsEndActions) {
    auto* merchant = w.Find("Merchant");
    auto* player = w.Find<FpsCharacter>("Player");
    EXPECT_FALSE(w.Find("Ui/Dialogue")->ActiveSelf());
    ASSERT_TRUE(merchant->GetComponent<InteractiveObject>()->Use(*player));
    w.Frames(1);
    ASSERT_TRUE(dialogue.IsConversationActive());
    EXPECT_TRUE(w.Find("Ui/Dialogue")->ActiveSelf());
    EXPECT_FALSE(InputFocus::Current().CharacterHasFocus());  // the player's controls are held
    EXPECT_EQ(Shown("Ui/Dialogue/Speaker"), "Old Pete");
    EXPECT_EQ(Shown("Ui/Dialogue/Line"), "<merchant_hello>");

    w.Click("Ui/Dialogue/Continue");
    w.Frames(1);
    EXPECT_EQ(Shown("Ui/Dialogue/Line"), "<merchant_ask>");
    // A line with choices hides the continue button, so the player has to answer to go on.
    EXPECT_FALSE(w.Find("Ui/Dialogue/Continue")->ActiveSelf());
    EXPECT_EQ(Shown("Ui/Dialogue/Choice1/Label"), "<answer_bye>");

    w.Tap(Key::Alpha1);  // "again": back to the greeting
    w.Frames(1);
    EXPECT_EQ(Shown("Ui/Dialogue/Line"), "<merchant_hello>");
    // Space stands in for the continue button here and leads from the greeting to the question
    // again.
    w.Tap(Key::Space);
    w.Frames(1);
    w.Click("Ui/Dialogue/Choice1");
    w.Frames(1);
    // The player has no overriding name in the scene, so the speaker goes through the text source
    // and gains its brackets.
    EXPECT_EQ(Shown("Ui/Dialogue/Speaker"), "<Player>");
    // The last line is still showing, so the end action must not have run yet.
    EXPECT_FALSE(w.Find("Lamp/Light")->ActiveSelf());
    w.Tap(Key::Return);
    w.Frames(1);
    EXPECT_FALSE(dialogue.IsConversationActive());
    EXPECT_FALSE(w.Find("Ui/Dialogue")->ActiveSelf());
    EXPECT_TRUE(InputFocus::Current().CharacterHasFocus());
    EXPECT_TRUE(w.Find("Lamp/Light")->ActiveSelf());  // the end action ran once
}

TEST_F(Dialogue, ADisabledTriggerStartsNothingAndTheEndEventNamesTheConversation) {
    auto* trigger = w.Find<DialogueSystemTrigger>("Merchant");
    trigger->SetEnabled(false);
    EXPECT_FALSE(trigger->Fire());
    trigger->SetEnabled(true);
    // The start value tells the outcomes apart: -1 means the event never came, -2 that it came
    // without an actor, and 7 is the id written in Talk.
    int endedId = -1;
    dialogue.ConversationEndedEvent.Subscribe(
        [&](const Conversation& c, Object* actor) { endedId = actor ? c.Id() : -2; });
    ASSERT_TRUE(trigger->Fire());
    // No frame runs between the stop and the check, so the event has to be raised inside
    // StopConversation itself.
    dialogue.StopConversation();
    EXPECT_EQ(endedId, 7);
}

TEST(DialogueContent, BadConversationsAreRefusedNamingTheFileAndTheLine) {
    struct Case {
        const char* what;
        const char* lines;
        const char* expected;
    };
    // The second case is a cycle in which neither line can end the talk: a leads to b, and b's
    // single answer leads back to a. In the third, "Stranger" is missing from the actors list,
    // which holds just "A".
    const Case cases[] = {
        {"dangling", R"([{"id": "a", "speaker": "A", "text": "t", "next": "nowhere"}])",
         "lines[0].next"},
        {"loop without exit", R"([{"id": "a", "speaker": "A", "text": "t", "next": "b"},
            {"id": "b", "speaker": "A", "text": "t", "choices": [{"text": "c", "next": "a"}]}])",
         "never leaves"},
        {"unknown speaker", R"([{"id": "a", "speaker": "Stranger", "text": "t"}])",
         "lines[0].speaker"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each case keeps one bad file and its error from reaching the next.
        TestWorld w;
        w.File(
            "assets/Bad.json",
            std::string(R"({"type": "Conversation", "actors": ["A"], "lines": )") + c.lines + "}");
        // Loading must fail as a whole, and the message must carry both the file name and the
        // reason, so that an author can find the faulty line.
        EXPECT_FALSE(w.LoadContent());
        EXPECT_NE(w.ContentError().find("Bad.json"), std::string::npos) << w.ContentError();
        EXPECT_NE(w.ContentError().find(c.expected), std::string::npos) << w.ContentError();
    }
}

}  // namespace
}  // namespace islands
