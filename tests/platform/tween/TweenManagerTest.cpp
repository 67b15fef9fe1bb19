/*
 * Drives a TweenManager frame by frame with hand-picked deltas and checks which values,
 * completions and active counts follow. The fixture's Linear helper builds a tween that records
 * into shared members, and Step feeds the same delta to scaled and unscaled time. The tests cover
 * timing, loops and delays, then lifetime: killing, owners that expire, stale handles, and
 * callbacks that change the manager while it updates. Log lines stand as evidence for refused
 * settings and calls.
 */
#include "platform/tween/TweenManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/base/Log.h"

namespace islands {
namespace {

// Records what a float tween reported, so the tests read as "after these frames, these calls".
class TweenManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing the log here means that a line found later was written by the running test.
        Log::SetSink({});
        Log::Clear();
    }

    // Linear easing makes each expected value plain arithmetic on the elapsed time. All tweens
    // made here share values and completions, so tests that use several see their reports mixed.
    TweenHandle Linear(float from, float to, float duration) {
        return tweens.To(from, to, duration, [this](float v) { values.push_back(v); })
            .SetEase(Ease::Linear)
            .OnComplete([this] { ++completions; });
    }

    void Step(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) tweens.Update(seconds, seconds);
    }

    // The fallback lies far outside the ranges tweened here, so a tween that never reported cannot
    // pass by accident.
    float Last() const { return values.empty() ? -1000.0f : values.back(); }

    TweenManager tweens;
    std::vector<float> values;
    int completions = 0;
};

using ::testing::ElementsAre;
using ::testing::FloatEq;

}  // namespace

TEST_F(TweenManagerTest, LinearTweenReportsEachStepAndCompletesOnce) {
    TweenHandle tween = Linear(0.0f, 10.0f, 2.0f);
    // Four steps fill the two seconds; the fifth shows that a finished tween reports nothing more.
    Step(0.5f, 5);
    EXPECT_THAT(values, ElementsAre(FloatEq(2.5f), FloatEq(5.0f), FloatEq(7.5f), FloatEq(10.0f)));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, DefaultEaseIsMonotoneAndLandsOnTheTarget) {
    tweens.To(2.0f, 4.0f, 1.0f, [this](float v) { values.push_back(v); });
    // Two steps beyond the ten needed leave room for rounding, since 0.1 has no exact float form.
    Step(0.1f, 12);
    EXPECT_FLOAT_EQ(values[4], 2.0f + 2.0f * 0.75f);  // OutQuad at half time
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_EQ(values.back(), 4.0f);
}

TEST_F(TweenManagerTest, IntegerTweensRoundToTheNearestAndEndExactly) {
    std::vector<int> seen;
    tweens.To(0, 10, 1.0f, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
    // Elapsed times of 0.04, 0.06, 0.25, 0.75 and 1.25 give 0.4, 0.6, 2.5, 7.5 and the clamped 10
    // before rounding.
    for (float dt : {0.04f, 0.02f, 0.19f, 0.5f, 0.5f}) Step(dt);
    EXPECT_THAT(seen, ElementsAre(0, 1, 3, 8, 10));

    seen.clear();
    tweens.To(5, -5, 1.0f, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Step(0.25f, 4);
    // The unrounded values are 2.5, 0, -2.5 and -5, so halves are expected to round away from zero
    // on both sides.
    EXPECT_THAT(seen, ElementsAre(3, 0, -3, -5));
}

TEST_F(TweenManagerTest, VectorAndColourTweensMoveEveryComponent) {
    glm::vec3 position{};
    glm::vec4 colour{};
    tweens.To(glm::vec3(0, 10, -4), glm::vec3(4, 0, 4), 1.0f, [&](glm::vec3 v) { position = v; })
        .SetEase(Ease::Linear);
    tweens
        .To(glm::vec4(1, 1, 1, 1), glm::vec4(0, 0.5f, 1, 0), 2.0f, [&](glm::vec4 v) { colour = v; })
        .SetEase(Ease::Linear);
    // The position is halfway, but the colour only a quarter of the way through its two seconds:
    // its second component is 1 - 0.5 * 0.25 = 0.875.
    Step(0.5f);
    EXPECT_EQ(position, glm::vec3(2, 5, 0));
    EXPECT_EQ(colour, glm::vec4(0.75f, 0.875f, 1, 0.75f));
}

TEST_F(TweenManagerTest, LoopsRestartOrRunBackAndCompleteOnceAtTheEnd) {
    struct Case {
        LoopType type;
        int loops;
        float at1_25, at2_25, end;  // values in loop 2, in loop 3, and after the last loop
    };
    for (const Case& c : {Case{LoopType::Restart, 3, 0.25f, 0.25f, 1.0f},
                          Case{LoopType::Yoyo, 3, 0.75f, 0.25f, 1.0f},
                          Case{LoopType::Yoyo, 4, 0.75f, 0.25f, 0.0f}}) {
        SCOPED_TRACE(c.loops);
        values.clear();
        completions = 0;
        Linear(0.0f, 1.0f, 1.0f).SetLoops(c.loops, c.type);
        // Five steps reach 1.25 s, four more 2.25 s and the last eight 4.25 s, past the end of
        // each case. A yoyo runs back in its second loop, giving 1 - 0.25 = 0.75, and an even loop
        // count ends on the start value.
        Step(0.25f, 5);
        EXPECT_FLOAT_EQ(Last(), c.at1_25);
        Step(0.25f, 4);
        EXPECT_FLOAT_EQ(Last(), c.at2_25);
        Step(0.25f, 8);
        EXPECT_FLOAT_EQ(Last(), c.end);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(tweens.ActiveCount(), 0u);
    }
}

TEST_F(TweenManagerTest, OneLargeDeltaAcrossSeveralLoopsEndsCorrectly) {
    Linear(0.0f, 1.0f, 1.0f).SetLoops(4, LoopType::Yoyo);
    Step(2.5f);
    EXPECT_FLOAT_EQ(Last(), 0.5f);  // third loop, forward
    // However many loops a delta skips, it gives one report. The fourth loop runs back, so that
    // report is the start value.
    Step(100.0f);
    EXPECT_THAT(values, ElementsAre(FloatEq(0.5f), FloatEq(0.0f)));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, EndlessLoopsNeverCompleteAndKeepTheirPhase) {
    TweenHandle tween = Linear(0.0f, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    // A step of 0.125 is exact in binary, so thousands of additions bring no drift into the
    // elapsed time.
    Step(0.125f, 8 * 1001 + 2);  // 1001.25 s: an odd loop, running back
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(Last(), 0.75f, 1e-4f);
    // A single delta covering a million loops must not be taken for the end either.
    Step(1e6f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenManagerTest, KillWithoutCompletingStopsWhereItIs) {
    TweenHandle tween = Linear(0.0f, 1.0f, 1.0f);
    Step(0.25f);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    Step(1.0f, 3);
    EXPECT_THAT(values, ElementsAre(FloatEq(0.25f)));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, KillWithCompletingJumpsToTheLastLoopsEndOnce) {
    // Two yoyo loops end back on the start value; killing during the delay still completes.
    for (float delay : {0.0f, 5.0f}) {
        values.clear();
        completions = 0;
        TweenHandle tween = Linear(3.0f, 8.0f, 1.0f).SetLoops(2, LoopType::Yoyo).SetDelay(delay);
        // In the delayed case this step is silent, so the value checked below can come only from
        // the kill.
        Step(0.25f);
        tween.Kill(true);
        // The second kill finds the tween already gone, which keeps the completion count at one.
        tween.Kill(true);
        Step(1.0f, 3);
        EXPECT_EQ(values.back(), 3.0f);
        EXPECT_EQ(completions, 1);
    }
    // An endless yoyo stops at the end of the leg it is on.
    values.clear();
    TweenHandle endless = Linear(0.0f, 1.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Step(1.5f);
    // At 1.5 s the second leg is halfway back from 1 to 0, so completing it reports 0 and not the
    // tween's target.
    endless.Kill(true);
    EXPECT_THAT(values, ElementsAre(FloatEq(0.5f), FloatEq(0.0f)));
}

TEST_F(TweenManagerTest, KillFromInsideItsOwnCallbacksIsSafe) {
    struct Case {
        bool completeOnKill;
        int killAtStep;  // the step whose OnUpdate kills; 4 is the final step
        std::vector<float> expected;
        int completions;
    };
    const Case cases[] = {
        {false, 2, {0.25f, 0.5f}, 0},
        {true, 2, {0.25f, 0.5f, 1.0f}, 1},
        {false, 4, {0.25f, 0.5f, 0.75f, 1.0f}, 0},  // cancels the completion already due
        {true, 4, {0.25f, 0.5f, 0.75f, 1.0f}, 1},   // completing already: no second OnUpdate
    };
    for (const Case& c : cases) {
        std::vector<float> seen;
        int completed = 0;
        // The callback needs the handle, yet To returns it only once the callback exists. A shared
        // handle, filled in after the call, breaks that circle.
        auto handle = std::make_shared<TweenHandle>();
        *handle = tweens
                      .To(0.0f, 1.0f, 1.0f,
                          [&, handle](float v) {
                              seen.push_back(v);
                              // The completing kill at step 2 reports 1.0 as a third value, which
                              // no longer equals killAtStep and so does not kill again.
                              if (static_cast<int>(seen.size()) == c.killAtStep) {
                                  handle->Kill(c.completeOnKill);
                              }
                          })
                      .SetEase(Ease::Linear)
                      .OnComplete([&, handle] {
                          ++completed;
                          handle->Kill(true);  // already done: ignored
                      });
        // Two steps beyond the four needed would reveal a late report or a second completion.
        Step(0.25f, 6);
        EXPECT_THAT(seen, ::testing::Pointwise(FloatEq(), c.expected)) << c.killAtStep;
        EXPECT_EQ(completed, c.completions);
        EXPECT_EQ(tweens.ActiveCount(), 0u);
    }
}

TEST_F(TweenManagerTest, CallbacksCanStartAndKillOtherTweens) {
    // Enough new tweens to grow the storage while a callback of an older tween is running; the
    // victim comes later in the frame, so it must not take the step it was killed in.
    TweenHandle victim;
    int started = 0;
    bool spawned = false;
    tweens.To(0.0f, 1.0f, 0.5f, [&](float) {
        // This tween reports on two steps; the flag makes only the first of them kill and spawn.
        if (spawned) return;
        spawned = true;
        victim.Kill();
        for (int i = 0; i < 200; ++i) tweens.To(0, 1, 1.0f, [&](int) { ++started; });
    });
    victim = Linear(0.0f, 1.0f, 10.0f);
    Step(0.25f);
    EXPECT_EQ(started, 0);  // new tweens take their first step on the next frame
    EXPECT_FALSE(victim.IsActive());
    // The spawning tween and its 200 children remain; the killed victim is already out of the
    // count.
    EXPECT_EQ(tweens.ActiveCount(), 201u);
    Step(0.25f);
    // Each child has reported once by now, while the spawning tween reached its 0.5 s and ended.
    EXPECT_EQ(started, 200);
    EXPECT_TRUE(values.empty());

    // Completing everything from a callback, then starting again from a completion.
    int chained = 0;
    tweens.To(0.0f, 1.0f, 1.0f, {}).OnComplete([&] {
        // The tween whose completion is running is among those covered by this call, and it must
        // not complete a second time.
        tweens.KillAll(true);
        tweens.To(0.0f, 1.0f, 1.0f, {}).OnComplete([&] { ++chained; });
    });
    // The first step ends the outer tween and starts the chained one, which needs the next step to
    // run and finish.
    Step(1.0f);
    Step(1.0f);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, DestroyingAFinishedTweensCallbackMayUseTheManager) {
    // A callback can hold the last reference to an object whose destructor starts or kills
    // tweens; that destructor runs while the finished tween's storage is being reclaimed.
    struct Farewell {
        TweenManager* tweens;
        TweenHandle* other;
        ~Farewell() {
            // Both calls re-enter the manager while it is letting go of the callback that owned
            // this object.
            other->Kill();
            tweens->To(0.0f, 1.0f, 1.0f, {});
        }
    };
    TweenHandle other = tweens.To(0.0f, 1.0f, 5.0f, {});
    // Farewell has no constructor, so make_shared relies on C++20, which lets aggregates be
    // initialised with parentheses.
    auto farewell = std::make_shared<Farewell>(&tweens, &other);
    tweens.To(0.0f, 1.0f, 0.5f, [farewell](float) {});
    // From here the copy inside the tween's callback is the only one, so the destructor runs when
    // that callback is destroyed.
    farewell.reset();
    Step(0.25f);
    EXPECT_TRUE(other.IsActive());
    Step(1.0f);
    EXPECT_FALSE(other.IsActive());
    // The one left is the tween the destructor started; the next step finishes it.
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    Step(1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, ExpiredOwnerStopsTheTweenWithoutAnyCallback) {
    auto owner = std::make_shared<int>(0);
    TweenHandle tween = Linear(0.0f, 1.0f, 1.0f).SetOwner(owner);
    Step(0.25f);
    owner.reset();
    // The tween does not keep its owner alive, and the handle turns inactive at once, without
    // waiting for an update.
    EXPECT_FALSE(tween.IsActive());
    // Even a completing kill must stay silent, because the callbacks may refer to what the owner
    // held.
    tween.Kill(true);
    Step(1.0f, 2);
    EXPECT_THAT(values, ElementsAre(FloatEq(0.25f)));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.ActiveCount(), 0u);

    // The owner dies inside the last step's OnUpdate: OnComplete must not follow.
    auto dying = std::make_shared<int>(0);
    int completed = 0;
    // The lambda captures dying by reference, so the reset drops the real last reference while the
    // callback runs.
    tweens.To(0.0f, 1.0f, 1.0f, [&](float) { dying.reset(); }).SetOwner(dying).OnComplete([&] {
        ++completed;
    });
    Step(2.0f);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenManagerTest, KillAllOfAnOwnerLeavesOtherTweensRunning) {
    auto a = std::make_shared<int>(0);
    auto b = std::make_shared<int>(0);
    TweenHandle ofA1 = Linear(0.0f, 1.0f, 1.0f).SetOwner(a);
    TweenHandle ofA2 = Linear(0.0f, 1.0f, 1.0f).SetOwner(a);
    TweenHandle ofB = Linear(0.0f, 1.0f, 1.0f).SetOwner(b);
    TweenHandle unowned = Linear(0.0f, 1.0f, 1.0f);
    tweens.KillAll(a, true);
    EXPECT_FALSE(ofA1.IsActive());
    EXPECT_FALSE(ofA2.IsActive());
    EXPECT_TRUE(ofB.IsActive());
    EXPECT_TRUE(unowned.IsActive());
    // Asking for completion gives one OnComplete for each of the two tweens owned by a.
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenManagerTest, PausedGameTimeFreezesScaledTweensOnly) {
    float scaled = -1.0f, unscaled = -1.0f;
    tweens.To(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    tweens.To(0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUnscaled();
    tweens.Update(0.25f, 0.25f);
    // Scaled time stands still while 0.5 s of real time passes, so only the unscaled tween moves,
    // from 0.25 to 0.75. The next update does the reverse.
    tweens.Update(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_FLOAT_EQ(unscaled, 0.75f);
    tweens.Update(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(scaled, 0.75f);
    EXPECT_FLOAT_EQ(unscaled, 0.75f);
}

TEST_F(TweenManagerTest, DelayWaitsSilentlyAndCarriesTheRestOver) {
    Linear(0.0f, 1.0f, 1.0f).SetDelay(1.0f);
    Step(0.6f);
    EXPECT_TRUE(values.empty());
    Step(0.6f);
    // After 1.2 s the one-second delay is over, and the 0.2 s left counts as tween time instead of
    // being dropped.
    EXPECT_THAT(values, ElementsAre(FloatEq(0.2f)));
}

TEST_F(TweenManagerTest, ZeroDurationCompletesOnTheFirstStep) {
    Linear(0.0f, 7.0f, 0.0f);
    // A delta of zero advances nothing, so even a tween without duration waits for a step in which
    // time passes.
    Step(0.0f);
    EXPECT_TRUE(values.empty());
    Step(0.016f);
    EXPECT_THAT(values, ElementsAre(7.0f));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, CurveEasingFollowsTheCurveAndMayOvershoot) {
    Linear(10.0f, 20.0f, 1.0f).SetCurve(AnimationCurve({{0.0f, 0.0f}, {0.5f, 1.5f}, {1.0f, 1.0f}}));
    Step(0.5f, 2);
    // The curve's 1.5 is used as the fraction of the way, 10 + 10 * 1.5 = 25, and is not clamped
    // to the target.
    EXPECT_THAT(values, ElementsAre(FloatEq(25.0f), FloatEq(20.0f)));
}

TEST_F(TweenManagerTest, StaleHandlesReferToNothing) {
    TweenHandle old = Linear(0.0f, 1.0f, 0.1f);
    Step(0.2f);
    TweenHandle reuser = Linear(0.0f, 1.0f, 1.0f);
    EXPECT_EQ(old.Id().index, reuser.Id().index);  // the storage really was reused
    // The index alone no longer identifies the old tween. If this kill reached the new one, reuser
    // would be inactive and completions would be two.
    old.Kill(true);
    old.SetLoops(5).SetDelay(3.0f);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(reuser.IsActive());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(TweenHandle().IsActive());
    TweenHandle().Kill(true);

    TweenHandle outlived;
    {
        TweenManager scoped;
        outlived = scoped.To(0.0f, 1.0f, 1.0f, {});
        EXPECT_TRUE(outlived.IsActive());
    }
    EXPECT_FALSE(outlived.IsActive());
    outlived.Kill(true);
}

TEST_F(TweenManagerTest, BadSettingsAreLoggedAndSkipped) {
    // A negative duration creates no tween, so the caller gets an inactive handle.
    EXPECT_FALSE(tweens.To(0.0f, 1.0f, -1.0f, {}).IsActive());
    EXPECT_TRUE(Log::Contains("duration -1"));

    TweenHandle tween = Linear(0.0f, 1.0f, 1.0f).SetLoops(2, LoopType::Yoyo);
    // Each refused setter still returns a handle, so the chain goes on. Loops and delay keep their
    // earlier values, while the unknown ease name replaces Linear with the default.
    tween.SetLoops(0).SetDelay(-2.0f).SetCurve(AnimationCurve()).SetEase("Wobbly");
    EXPECT_TRUE(Log::Contains("loop count 0"));
    EXPECT_TRUE(Log::Contains("delay -2"));
    EXPECT_TRUE(Log::Contains("empty curve"));
    EXPECT_TRUE(Log::Contains("Wobbly"));
    Step(1.5f);
    // Still two yoyo loops without delay, now on the default ease: halfway back.
    EXPECT_FLOAT_EQ(Last(), ApplyEase(DefaultEase, 0.5f));
}

TEST_F(TweenManagerTest, UpdateFromInsideACallbackIsRefused) {
    tweens
        .To(0.0f, 1.0f, 1.0f,
            [this](float v) {
                values.push_back(v);
                // Were this call to advance the tweens, the callback would report again and a
                // second value would be recorded.
                tweens.Update(1.0f, 1.0f);
            })
        .SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_THAT(values, ElementsAre(FloatEq(0.25f)));
    EXPECT_TRUE(Log::Contains("called from a tween callback"));
}

}  // namespace islands
