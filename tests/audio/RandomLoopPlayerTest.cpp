/*
 * Checks the random loop player's timing: each delay is drawn between half and twice the base
 * delay, runs on game time and is drawn afresh when the component is enabled again. The tests load
 * two sounds and a player, let simulated time pass, then read the start times from the null
 * backend or the timer itself.
 */
#include "audio/RandomLoopPlayer.h"

#include "GameAudioWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace islands {
namespace {

using test::GameAudioWorld;

// The two sounds use different clips, so a started voice can be traced to its sound. A base delay
// of 10 gives a range of 5 to 20 seconds.
const char* Ambience =
    R"({"name": "Wind", "components": [{"type": "SoundPlayer", "_clip": "Beep", "_is2D": true}]},
    {"name": "Owl", "components": [{"type": "SoundPlayer", "_clip": "Boop", "_is2D": true}]},
    {"name": "Ambience", "components": [{"type": "RandomLoopPlayer", "_sounds": ["Wind", "Owl"], "_baseDelay": 10}]})";

TEST(RandomLoopPlayer, WaitsBetweenHalfAndTwiceTheBaseDelayBeforeEachSound) {
    GameAudioWorld w;
    ASSERT_TRUE(w.Load(Ambience)) << w.ContentError();
    // Even at the longest delay of 20 seconds this leaves room for about 60 starts, well over the
    // 40 asked for.
    w.Seconds(1200.0);
    const auto& started = w.Backend().Started();
    ASSERT_GE(started.size(), 40u);
    std::vector<double> gaps;
    double previous = 0.0;  // the scene woke at time 0
    int wind = 0;
    for (const auto& v : started) {
        gaps.push_back(v.startTime - previous);
        previous = v.startTime;
        wind += v.clip == w.Clip("Beep");
    }
    // Sounds start on frame boundaries, so a gap may miss the limits by up to one frame.
    const double frame = 1.0 / 60.0;
    EXPECT_GE(*std::min_element(gaps.begin(), gaps.end()), 5.0 - frame);
    EXPECT_LE(*std::max_element(gaps.begin(), gaps.end()), 20.0 + frame);
    // Spread over the range, not one fixed delay.
    EXPECT_LT(*std::min_element(gaps.begin(), gaps.end()), 7.0);
    EXPECT_GT(*std::max_element(gaps.begin(), gaps.end()), 17.0);
    // With 96 starts, for example, Wind must account for 25 to 71 of them.
    EXPECT_GT(wind, static_cast<int>(started.size()) / 4) << "both sounds are picked";
    EXPECT_LT(wind, static_cast<int>(started.size()) * 3 / 4);
}

TEST(RandomLoopPlayer, CountsGameTimeSoAPausedGameStaysQuiet) {
    GameAudioWorld w;
    ASSERT_TRUE(w.Load(Ambience)) << w.ContentError();
    auto* loop = w.Find<RandomLoopPlayer>("Ambience");
    EXPECT_GE(loop->Timer(), 5.0f);
    EXPECT_LE(loop->Timer(), 20.0f);
    w.GetEngine().SetTimeScale(0.0f);
    // Thirty seconds of frames outlast the longest delay, so a timer that ignored the time scale
    // would have fired.
    w.Frames(60 * 30);
    EXPECT_TRUE(w.Backend().Started().empty());
    w.GetEngine().SetTimeScale(1.0f);
    w.Seconds(20.1);
    EXPECT_EQ(w.Backend().Started().size(), 1u);
}

TEST(RandomLoopPlayer, ReArmsWhenEnabledAgain) {
    GameAudioWorld w;
    ASSERT_TRUE(w.Load(Ambience)) << w.ContentError();
    auto* loop = w.Find<RandomLoopPlayer>("Ambience");
    // Four seconds is less than the shortest delay, so the first one is still running when the
    // timer is read.
    w.Seconds(4.0);
    const float before = loop->Timer();
    loop->SetEnabled(false);
    loop->SetEnabled(true);
    EXPECT_NE(loop->Timer(), before);
    EXPECT_GE(loop->Timer(), 5.0f);
}

}  // namespace
}  // namespace islands
