/*
 * Checks the input state that game code reads during a frame and the rules for changing it.
 * BeginFrame opens a frame and clears what belongs to one frame alone: key edges, look and scroll
 * deltas, clicks and the event list. Held keys, the stick and the pointer carry over. Changes that
 * Input accepts are also listed in FrameEvents, which can be fed back through Apply to rebuild the
 * same state, while invalid ones are logged and dropped.
 */
#include "platform/input/Input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "InputTestSupport.h"
#include "platform/base/Log.h"

namespace islands {
namespace {

// Initialisers below rely on the order held, down, up. The defaulted comparison lets EXPECT_EQ
// check the three together.
struct KeyState {
    bool held, down, up;
    bool operator==(const KeyState&) const = default;
};

KeyState StateOf(const Input& input, Key key) {
    return {input.GetKey(key), input.GetKeyDown(key), input.GetKeyUp(key)};
}

}  // namespace

TEST(Input, KeyGoesDownIsHeldThenGoesUpAcrossFrames) {
    Input input;
    input.BeginFrame();
    input.SetKey(Key::E, true);
    EXPECT_EQ(StateOf(input, Key::E), (KeyState{true, true, false}));

    input.BeginFrame();
    EXPECT_EQ(StateOf(input, Key::E), (KeyState{true, false, false}));
    input.SetKey(Key::E, true);  // OS key repeat: still the same press
    EXPECT_EQ(StateOf(input, Key::E), (KeyState{true, false, false}));

    input.BeginFrame();
    input.SetKey(Key::E, false);
    EXPECT_EQ(StateOf(input, Key::E), (KeyState{false, false, true}));

    input.BeginFrame();
    EXPECT_EQ(StateOf(input, Key::E), (KeyState{false, false, false}));
    input.SetKey(Key::E, false);  // a release of a key that is not held is no release
    EXPECT_EQ(StateOf(input, Key::E), (KeyState{false, false, false}));
    EXPECT_EQ(StateOf(input, Key::Q), (KeyState{false, false, false}));
}

TEST(Input, PressAndReleaseInOneFrameIsSeenThatFrameAndNotHeldAfter) {
    Input input;
    input.BeginFrame();
    input.SetKey(Key::Mouse0, true);
    input.SetKey(Key::Mouse0, false);
    // GetKey still answers true although the key is already up, so code that polls held keys does
    // not miss a tap shorter than a frame.
    EXPECT_EQ(StateOf(input, Key::Mouse0), (KeyState{true, true, true}));

    input.BeginFrame();
    EXPECT_EQ(StateOf(input, Key::Mouse0), (KeyState{false, false, false}));
}

TEST(Input, ReleaseAndPressInOneFrameLeavesTheKeyHeld) {
    Input input;
    input.BeginFrame();
    input.SetKey(Key::Space, true);
    input.BeginFrame();
    input.SetKey(Key::Space, false);
    input.SetKey(Key::Space, true);
    // Reads the same as a tap within this frame; the difference shows in the next, where the key
    // is still held.
    EXPECT_EQ(StateOf(input, Key::Space), (KeyState{true, true, true}));
    input.BeginFrame();
    EXPECT_EQ(StateOf(input, Key::Space), (KeyState{true, false, false}));
}

TEST(Input, MoveAxisComesFromHeldWasdKeys) {
    // Component of a diagonal of length 1 (0.5 + 0.5 under the root), so two keys move no faster
    // than one.
    const float d = std::sqrt(0.5f);
    const struct {
        std::vector<Key> held;
        // Opposite keys cancel, so A, D and W together give a plain (0, 1). The Up arrow and E add
        // nothing.
        glm::vec2 axis;
    } cases[] = {
        {{}, {0, 0}},
        {{Key::W}, {0, 1}},
        {{Key::S}, {0, -1}},
        {{Key::A}, {-1, 0}},
        {{Key::D}, {1, 0}},
        {{Key::W, Key::D}, {d, d}},
        {{Key::S, Key::A}, {-d, -d}},
        {{Key::W, Key::S}, {0, 0}},
        {{Key::A, Key::D, Key::W}, {0, 1}},
        {{Key::Up, Key::E}, {0, 0}},
    };
    for (const auto& c : cases) {
        Input input;
        input.BeginFrame();
        for (Key k : c.held) input.SetKey(k, true);
        input.BeginFrame();  // held, not just pressed
        const glm::vec2 axis = input.MoveAxis();
        EXPECT_NEAR(axis.x, c.axis.x, 1e-6f) << c.held.size() << " keys";
        EXPECT_NEAR(axis.y, c.axis.y, 1e-6f) << c.held.size() << " keys";
    }
}

TEST(Input, StickOverridesKeysUntilItReturnsToCentre) {
    Input input;
    input.BeginFrame();
    input.SetKey(Key::W, true);
    input.SetMove({0.5f, 0.0f});
    // W is held as well, and the stick replaces it rather than adding to it. A length below 1 is
    // kept, so a half tilt stays at 0.5.
    EXPECT_EQ(input.MoveAxis(), glm::vec2(0.5f, 0.0f));

    input.BeginFrame();  // the stick holds its value from frame to frame
    EXPECT_EQ(input.MoveAxis(), glm::vec2(0.5f, 0.0f));

    // A centred stick hands control back to the keys: W has been held since the first frame.
    input.SetMove({0.0f, 0.0f});
    EXPECT_EQ(input.MoveAxis(), glm::vec2(0.0f, 1.0f));

    input.SetMove({3.0f, 4.0f});  // a script may overshoot; movement never goes faster
    // (3, 4) has length 5 and is scaled to length 1: 3/5 and 4/5.
    EXPECT_NEAR(input.MoveAxis().x, 0.6f, 1e-6f);
    EXPECT_NEAR(input.MoveAxis().y, 0.8f, 1e-6f);
}

TEST(Input, FrameDeltasResetEachFrameWhileStatePersists) {
    Input input;
    input.BeginFrame();
    input.AddLook({5, -2});
    input.AddLook({1, 1});
    input.AddScroll({0, 1});
    input.SetPointer({640, 360});
    input.Click("Shop/Close");
    input.Click("Shop/Buy");
    EXPECT_EQ(input.LookDelta(), glm::vec2(6, -1));
    EXPECT_EQ(input.ScrollDelta(), glm::vec2(0, 1));
    EXPECT_THAT(input.Clicks(), testing::ElementsAre("Shop/Close", "Shop/Buy"));
    // Two looks, one scroll, one pointer move and two clicks: looks are summed in the delta but
    // listed one by one.
    EXPECT_EQ(input.FrameEvents().size(), 6u);

    input.BeginFrame();
    EXPECT_EQ(input.LookDelta(), glm::vec2(0));
    EXPECT_EQ(input.ScrollDelta(), glm::vec2(0));
    EXPECT_TRUE(input.Clicks().empty());
    EXPECT_TRUE(input.FrameEvents().empty());
    EXPECT_EQ(input.PointerPosition(), glm::vec2(640, 360));
}

TEST(Input, FrameEventsReplayToTheSameState) {
    Input live;
    live.BeginFrame();
    live.SetKey(Key::W, true);
    // A repeated press changes no key state but is still listed, so a replay makes the same calls
    // as the live input.
    live.SetKey(Key::W, true);
    live.SetKey(Key::T, true);
    live.SetKey(Key::T, false);
    live.SetMove({0.25f, -1});
    live.AddLook({3, 4});
    live.SetPointer({1, 2});
    live.AddScroll({0, -2});
    live.Click("Inventory/Slot3");
    EXPECT_THAT(
        live.FrameEvents(),
        testing::ElementsAre(
            InputEvent::KeyChange(Key::W, true), InputEvent::KeyChange(Key::W, true),
            InputEvent::KeyChange(Key::T, true), InputEvent::KeyChange(Key::T, false),
            InputEvent::Move({0.25f, -1}), InputEvent::Look({3, 4}), InputEvent::Pointer({1, 2}),
            InputEvent::Scroll({0, -2}), InputEvent::Click("Inventory/Slot3")));

    Input replay;
    replay.BeginFrame();
    for (const InputEvent& e : live.FrameEvents()) replay.Apply(e);
    for (Key k : {Key::W, Key::T}) EXPECT_EQ(StateOf(replay, k), StateOf(live, k));
    EXPECT_EQ(replay.MoveAxis(), live.MoveAxis());
    EXPECT_EQ(replay.LookDelta(), live.LookDelta());
    EXPECT_EQ(replay.PointerPosition(), live.PointerPosition());
    EXPECT_EQ(replay.ScrollDelta(), live.ScrollDelta());
    EXPECT_EQ(replay.Clicks(), live.Clicks());
    EXPECT_EQ(replay.FrameEvents(), live.FrameEvents());
}

TEST(Input, LogsAndSkipsEventsItCannotApply) {
    Log::SetSink({});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        InputEvent event;
        // A click path with a space could not be read back from a script, where click takes a
        // single word.
        const char* logged;
    } cases[] = {
        {InputEvent::KeyChange(Key::Count, true), "is not a key"},
        {InputEvent::KeyChange(static_cast<Key>(200), true), "is not a key"},
        {InputEvent::Move({nan, 0}), "is not finite"},
        {InputEvent::Look({0, inf}), "is not finite"},
        {InputEvent::Pointer({-inf, 0}), "is not finite"},
        {InputEvent::Scroll({nan, nan}), "is not finite"},
        {InputEvent::Click(""), "is not a widget path"},
        {InputEvent::Click("Shop Close"), "is not a widget path"},
    };
    for (const auto& c : cases) {
        // Four cases share the text "is not finite", so a message left from an earlier case could
        // make a later one pass.
        Log::Clear();
        Input input;
        input.BeginFrame();
        // Valid values are set first: the rejected event must leave them as they are and must not
        // join the two events already listed.
        input.SetMove({0, 1});
        input.SetPointer({5, 5});
        input.Apply(c.event);
        EXPECT_TRUE(Log::Contains(c.logged)) << FormatInputEvent(c.event);
        EXPECT_EQ(input.FrameEvents().size(), 2u) << FormatInputEvent(c.event);
        EXPECT_EQ(input.MoveAxis(), glm::vec2(0, 1));
        EXPECT_EQ(input.PointerPosition(), glm::vec2(5, 5));
        EXPECT_EQ(input.LookDelta(), glm::vec2(0));
        EXPECT_EQ(input.ScrollDelta(), glm::vec2(0));
        EXPECT_TRUE(input.Clicks().empty());
        // Asking about a value that is not a key answers false.
        EXPECT_FALSE(input.GetKey(Key::Count));
    }
    Log::Clear();
}

}  // namespace islands
