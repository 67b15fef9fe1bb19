/*
 * Runs animators frame by frame and checks the state they are in, the pose they set and the events
 * they fire. Parameters set by a test decide which transition is taken, the new state's clip then
 * drives properties of the object or its child, and clip events call named operations, which
 * AnimProbe counts. PipeAnimator loads its controller, clips and scene from JSON, while one test
 * builds a controller in code. Times in the tests follow from the clip keys in the fixture, so a
 * change there shifts the expected numbers.
 */
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/content/Fields.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace islands {

// Counts the operations animation events call on it.
class AnimProbe final : public Component {
public:
    // Keyed by operation name. Reading a name that was never called through [] gives 0, so tests
    // need no special case for it.
    std::map<std::string, int> calls;
    void Describe(Fields& f) override {
        f.Operation("Hit", [this] { ++calls["Hit"]; });
        f.Operation("Hide", [this] { ++calls["Hide"]; });
        // Hands the event's string argument back to the Animator on the same object, while that
        // animator is still dispatching the event. This operation needs an Animator beside the
        // probe.
        f.OperationString("Trigger", [this](const std::string& name) {
            GetComponent<Animator>()->SetTrigger(name);
        });
    }
};
// Lets scene files name the component as "type": "AnimProbe", as the fixture's scene does.
ISLANDS_REGISTER_COMPONENT(AnimProbe)

namespace {

using test::TestWorld;

// Counts the log lines that contain the text. Tests for "logged once" need the number, where
// Log::Contains only tells whether there is such a line.
int LogLinesWith(std::string_view text) {
    return static_cast<int>(
        std::count_if(Log::Lines().begin(), Log::Lines().end(),
                      [&](const Log::Line& l) { return l.text.find(text) != std::string::npos; }));
}

// A pipe that bobs while shown (a 1 s loop, an event at 0.25 s), spins up while Speed > 0.5,
// and on the trigger "Hide" shrinks its body over 1 s, calls "Hide" at the end and is Gone.
class PipeAnimator : public ::testing::Test {
protected:
    void SetUp() override {
        // The track names no path, so it moves the animator's own object: up from 0 to 1 at half a
        // second and back to 0 at the end, which makes the loop seamless.
        w.File("assets/anim/Bob.json", R"({"type": "AnimationClip", "duration": 1, "loop": true,
            "tracks": [{"property": "PositionY", "keys": [[0, 0], [0.5, 1], [1, 0]]}],
            "events": [{"time": 0.25, "operation": "Hit"}]})");
        // Both tracks and the event name the path "Body", so they act on the child. No duration is
        // given; the last keys and the event stand at 1 s.
        w.File("assets/anim/PipeHide.json", R"({"type": "AnimationClip",
            "tracks": [{"path": "Body", "property": "ScaleY", "keys": [[0, 1], [1, 0]]},
                       {"path": "Body", "property": "ColorA", "keys": [[0, 1], [1, 0.5]]}],
            "events": [{"time": 1, "path": "Body", "operation": "Hide"}]})");
        // The defaults keep the pipe in Shown at the start: Speed 0.25 is below the 0.5 needed for
        // Fast, and Level 3 is not the 4 that the transition from Any asks for. Gone has no clip
        // and so sets nothing.
        w.File("assets/anim/Pipe.json", R"({"type": "AnimatorController",
            "parameters": [{"name": "Hide", "type": "Trigger"}, {"name": "Open", "type": "Bool"},
                           {"name": "Speed", "type": "Float", "default": 0.25}, {"name": "Level", "type": "Int", "default": 3}],
            "states": [{"name": "Shown", "clip": "Bob"}, {"name": "Fast", "clip": "Bob", "speed": 8},
                       {"name": "Hidden", "clip": "PipeHide"}, {"name": "Gone"}],
            "transitions": [
                {"from": "Shown", "to": "Hidden", "conditions": [{"parameter": "Hide", "mode": "True"}]},
                {"from": "Shown", "to": "Fast", "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.5}]},
                {"from": "Fast", "to": "Shown", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.5}]},
                {"from": "Hidden", "to": "Gone", "hasExitTime": true, "exitTime": 1},
                {"from": "Any", "to": "Shown", "conditions": [{"parameter": "Open", "mode": "True"},
                                                             {"parameter": "Level", "mode": "Equals", "threshold": 4}]}]})");
        // Parent and child each carry a probe, so Bob's "Hit" on the pipe and PipeHide's "Hide" on
        // the body are counted apart.
        w.File("scenes/S.json", R"({"objects": [{"name": "Pipe", "components": [
                {"type": "Animator", "_controller": "Pipe"}, {"type": "AnimProbe"}],
            "children": [{"name": "Body", "components": [{"type": "Image"}, {"type": "AnimProbe"}]}]}]})");
        // The files must all be written before this, and the scene must be loaded before the
        // objects in it can be found.
        ASSERT_TRUE(w.LoadContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("S"));
        animator = w.Find<Animator>("Pipe");
        probe = w.Find<AnimProbe>("Pipe");
        body = w.Find("Pipe/Body");
        ASSERT_NE(animator, nullptr);
    }
    int BodyHides() { return body->GetComponent<AnimProbe>()->calls["Hide"]; }

    TestWorld w;
    // These three point into the scene loaded in w and are filled by SetUp.
    Animator* animator = nullptr;
    AnimProbe* probe = nullptr;
    Object* body = nullptr;
};

TEST_F(PipeAnimator, ATriggerMovesToItsStateInTheSameFrameAndIsUsedUp) {
    EXPECT_EQ(animator->CurrentState(), "Shown");
    w.Frames(3);
    EXPECT_EQ(animator->CurrentState(), "Shown");
    animator->SetTrigger("Hide");
    EXPECT_TRUE(animator->GetTrigger("Hide"));
    w.Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Hidden");
    EXPECT_FALSE(animator->GetTrigger("Hide")) << "taking the transition uses the trigger up";

    // A trigger no transition of the current state tests stays set until reset.
    animator->SetTrigger("Hide");
    // Hidden leaves by exit time alone and the transition from Any tests Open and Level, so
    // nothing uses up the second trigger.
    w.Frames(1);
    EXPECT_TRUE(animator->GetTrigger("Hide"));
    animator->ResetTrigger("Hide");
    EXPECT_FALSE(animator->GetTrigger("Hide"));
}

TEST_F(PipeAnimator, AClipTrackSetsItsPropertyOverTimeAndHoldsTheLastPose) {
    animator->SetTrigger("Hide");
    w.Frames(1);
    ASSERT_EQ(animator->CurrentState(), "Hidden");
    // The frame that takes the transition does not advance the new clip, so the half second below
    // is counted from 0.
    EXPECT_FLOAT_EQ(body->GetTransform().LocalScale().y, 1.0f)
        << "a state starts at its clip's first pose";
    w.Seconds(0.5);
    // Halfway from 1 to 0 the scale is 0.5, and halfway from 1 to 0.5 the alpha is 0.75.
    EXPECT_NEAR(body->GetTransform().LocalScale().y, 0.5f, 1e-3f);
    EXPECT_NEAR(body->GetComponent<Image>()->Color().a, 0.75f, 1e-3f);
    EXPECT_FLOAT_EQ(body->GetTransform().LocalScale().x, 1.0f) << "other axes are left alone";
    // Brings the total to 1.1 s, past the exit at 1 s. Gone has no clip, so the body keeps the
    // values of the last keys.
    w.Seconds(0.6);
    EXPECT_EQ(animator->CurrentState(), "Gone") << "the exit time has passed";
    EXPECT_FLOAT_EQ(body->GetTransform().LocalScale().y, 0.0f);
    EXPECT_FLOAT_EQ(body->GetComponent<Image>()->Color().a, 0.5f);
    EXPECT_EQ(BodyHides(), 1) << "the event at the clip's end fires once";
    w.Seconds(2.0);
    EXPECT_EQ(BodyHides(), 1);
}

TEST_F(PipeAnimator, ALoopingClipsEventFiresOncePerPassEvenWhenAFrameSpansSeveral) {
    w.Seconds(3.0);
    // The events fall at 0.25, 1.25 and 2.25 s.
    EXPECT_EQ(probe->calls["Hit"], 3);
    // The tolerance covers being a frame off: the height changes by 2 a second, about 0.033 in
    // 1/60 s.
    EXPECT_NEAR(animator->GetObject().GetTransform().LocalPosition().y, 0.0f, 0.05f);
    w.Seconds(0.5);
    EXPECT_NEAR(animator->GetObject().GetTransform().LocalPosition().y, 1.0f, 0.05f);

    animator->SetFloat("Speed", 1.0f);
    w.Frames(1);
    ASSERT_EQ(animator->CurrentState(), "Fast");
    // Drops the hits counted in Shown, so the number below belongs to Fast alone.
    probe->calls.clear();
    // Eight times as fast, a third of a second a frame: 2.67 passes each, 8 in three frames.
    w.Frames(3, 1.0f / 3.0f);
    // The frames end at 2.67, 5.33 and 8 s of clip time, and the events lie at 0.25, 1.25 and so
    // on up to 7.25. That makes 3, 3 and 2 hits, with none lost in a frame that spans several
    // passes.
    EXPECT_EQ(probe->calls["Hit"], 8);
    animator->SetFloat("Speed", 0.2f);
    w.Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Shown");
}

TEST(Animator, AnEventMayDriveTheAnimatorItCameFrom) {
    TestWorld w;
    Object* o = w.Create("Door");
    o->AddComponent<AnimProbe>();
    auto* animator = o->AddComponent<Animator>();
    AnimationClip clip;
    clip.SetDuration(1.0f);
    clip.SetLoop(true);
    AnimationEvent e;
    e.Time = 0.5f;
    e.Operation = "Trigger";
    e.Argument = std::string("Close");
    clip.AddEvent(e);
    AnimatorController controller;
    controller.AddParameter({"Close", AnimatorParameterType::Trigger, {}});
    controller.AddState({"Open", &clip, 1.0f});
    controller.AddState({"Closed", nullptr, 1.0f});
    AnimatorTransition t;
    t.From = "Open";
    t.To = "Closed";
    t.Conditions.push_back({"Close", AnimatorConditionMode::True, 0.0f});
    controller.AddTransition(t);
    // Comes after the last state, parameter and transition has been added and before the animator
    // gets the controller.
    controller.Resolve();
    animator->SetController(&controller);
    // Stops short of the event at 0.5 s; the next 0.15 s carry the clip past it.
    w.Seconds(0.4);
    EXPECT_EQ(animator->CurrentState(), "Open");
    w.Seconds(0.15);
    EXPECT_EQ(animator->CurrentState(), "Closed")
        << "the trigger set by the event is taken in the same frame";
}

TEST_F(PipeAnimator, TransitionsWaitForEveryCondition) {
    // Level is still 3, so one of the two conditions fails.
    animator->SetBool("Open", true);
    w.Frames(2);
    EXPECT_EQ(animator->CurrentState(), "Shown");
    animator->SetTrigger("Hide");
    w.Frames(1);
    ASSERT_EQ(animator->CurrentState(), "Hidden");
    animator->SetInteger("Level", 4);
    w.Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Shown")
        << "from any state, once Open and Level 4 both hold";
    EXPECT_DOUBLE_EQ(animator->StateTime(), 0.0);
    // Open and Level still hold, as taking a transition uses up triggers but not these. The
    // transition from Any therefore matches in every frame, and a growing StateTime shows that it
    // is not taken again.
    w.Frames(3);
    EXPECT_EQ(animator->CurrentState(), "Shown") << "it does not restart the state it is in";
    EXPECT_GT(animator->StateTime(), 0.0);
}

TEST_F(PipeAnimator, UnknownOrMistypedParametersAreLoggedOnceAndChangeNothing) {
    animator->SetBool("Nope", true);
    animator->SetBool("Nope", true);
    // Reading a parameter that does not exist gives false.
    EXPECT_FALSE(animator->GetBool("Nope"));
    EXPECT_EQ(LogLinesWith("Animator 'Pipe': no parameter 'Nope'"), 1);
    // The value is refused rather than converted: 2.0 does not turn Open true.
    animator->SetFloat("Open", 2.0f);
    EXPECT_TRUE(Log::Contains("parameter 'Open' is a Bool, not a Float"));
    EXPECT_FALSE(animator->GetBool("Open"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.25f) << "defaults come from the controller";
    EXPECT_EQ(animator->GetInteger("Level"), 3);
    animator->Play("Nowhere");
    EXPECT_TRUE(Log::Contains("no state 'Nowhere'"));
    EXPECT_EQ(animator->CurrentState(), "Shown");
}

TEST_F(PipeAnimator, StandsStillWhileTheGameIsPausedUnlessItRunsOnRealTime) {
    w.GetEngine().SetTimeScale(0.0f);
    w.Frames(30);
    EXPECT_DOUBLE_EQ(animator->StateTime(), 0.0);
    animator->SetUnscaledTime(true);
    // 30 frames of 1/60 s make half a second, although the time scale is still 0.
    w.Frames(30);
    EXPECT_NEAR(animator->StateTime(), 0.5, 1e-4);
    animator->GetObject().SetActive(false);
    w.Frames(30);
    EXPECT_NEAR(animator->StateTime(), 0.5, 1e-4) << "an inactive animator does not advance";
    // Deactivating the object also takes its animator out of the system's list.
    EXPECT_EQ(w.GetEngine().Service<AnimatorSystem>().Count(), 0u);
}

TEST(AnimatorController, AuthoringFaultsAreReportedOnceWhenAnAnimatorUsesIt) {
    TestWorld w;
    // Two faults: a transition to the state "B", which is not listed, and a condition on the
    // parameter "Go", which is not declared.
    w.File("assets/Broken.json", R"({"type": "AnimatorController", "states": [{"name": "A"}],
        "transitions": [{"from": "A", "to": "B"}, {"to": "A", "conditions": [{"parameter": "Go"}]}]})");
    w.File(
        "scenes/S.json",
        R"({"objects": [{"name": "X", "components": [{"type": "Animator", "_controller": "Broken"}]},
                                           {"name": "Y", "components": [{"type": "Animator", "_controller": "Broken"}]}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("S"));
    // X and Y share the controller, yet the fault appears once and not once per animator.
    EXPECT_EQ(LogLinesWith("AnimatorController 'Broken': transition to unknown state 'B'"), 1);
    EXPECT_TRUE(Log::Contains("tests unknown parameter 'Go'"));
    w.Frames(5);
    EXPECT_EQ(w.Find<Animator>("X")->CurrentState(), "A") << "broken transitions are never taken";
}

}  // namespace
}  // namespace islands
