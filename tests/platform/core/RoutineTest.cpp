/*
 * Runs coroutines on a component and checks when each kind of wait lets them go on. Runner's
 * routines write to a log as they pass each wait, and the tests advance the world by frames or
 * seconds and read the log. Other tests check what ends a routine early: stopping it, deactivating
 * or destroying its object, or the routine stopping itself.
 */
#include "platform/core/Component.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace islands {
namespace {

using test::TestWorld;

class Runner : public Component {
public:
    std::vector<std::string> log;

    Routine Waits(float seconds) {
        log.push_back("begin");
        co_await Wait::Seconds(seconds);
        log.push_back("after seconds");
        co_await Wait::NextFrame();
        log.push_back("after frame");
    }
    Routine Realtime(float seconds) {
        co_await Wait::UnscaledSeconds(seconds);
        log.push_back("real");
    }
    Routine Forever() {
        for (;;) {
            co_await Wait::NextFrame();
            log.push_back("tick");
        }
    }
    Routine Child() {
        co_await Wait::Seconds(0.1);
        log.push_back("child");
    }
    // Goes on only when the awaited routine has run to its end, including the child's own wait.
    Routine Parent() {
        co_await Child();
        log.push_back("parent");
    }
    Routine StopsItself() {
        log.push_back("stopping");
        StopAllRoutines();
        co_await Wait::NextFrame();
        log.push_back("never");
    }
    // Holds the flag by reference across its wait, so the caller's variable must live until the
    // routine has ended.
    Routine Until(bool& flag) {
        co_await Wait::Until([&flag] { return flag; });
        log.push_back("until");
    }
    Routine EndOfFrameAndStep() {
        co_await Wait::FixedStep();
        log.push_back("step");
        co_await Wait::EndOfFrame();
        log.push_back("end");
    }
};

struct RoutineTest : ::testing::Test {
    // The order of the members matters: the object needs the world, and the component needs the
    // object.
    TestWorld w;
    Object* o = w.Create("R");
    Runner* r = o->AddComponent<Runner>();
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenFollowsGameTime) {
    r->StartRoutine(r->Waits(0.5f));
    EXPECT_EQ(r->log, std::vector<std::string>{"begin"});
    w.Seconds(0.45);
    EXPECT_EQ(r->log.size(), 1u);
    while (r->log.size() == 1 && w.GetEngine().GetTime().GameTime() < 1.0) w.Frames(1);
    // The loop gives up at 1.0 second of game time, so a routine that does not wake fails here
    // instead of hanging the test.
    EXPECT_EQ(r->log.back(), "after seconds");
    EXPECT_NEAR(w.GetEngine().GetTime().GameTime(), 0.5, 1e-3);
    w.Frames(1);
    EXPECT_EQ(r->log.back(), "after frame");
    EXPECT_EQ(w.GetEngine().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsGameSecondsButNotFramesOrRealTime) {
    r->StartRoutine(r->Waits(0.1f));
    r->StartRoutine(r->Realtime(0.1f));
    r->StartRoutine(r->Forever());
    w.GetEngine().SetTimeScale(0.0f);
    // Real time passes the 0.1 seconds within these 30 frames and each frame gives one tick, while
    // game time stands still.
    w.Frames(30);
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "after seconds"), 0);
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "real"), 1);
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "tick"), 30);
    w.GetEngine().SetTimeScale(1.0f);
    // The game-time wait resumes where it was held: its whole 0.1 seconds were still to run, and
    // 0.11 covers them.
    w.Seconds(0.11);
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "after seconds"), 1);
}

TEST_F(RoutineTest, StopsOnStopDeactivationAndDestructionButNotOnDisable) {
    RoutineHandle h = r->StartRoutine(r->Forever());
    w.Frames(2);
    r->SetEnabled(false);
    w.Frames(2);
    // Two ticks before the component was disabled and two after.
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "tick"), 4)
        << "disabling the component keeps routines";
    r->SetEnabled(true);
    r->StopRoutine(h);
    w.Frames(2);
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "tick"), 4);

    // Deactivated before a frame has run, so this routine adds no tick. Stopping for good is
    // meant, since reactivating the object does not bring it back.
    r->StartRoutine(r->Forever());
    o->SetActive(false);
    w.Frames(2);
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "tick"), 4) << "deactivation stops routines";
    EXPECT_FALSE(r->StartRoutine(r->Forever())) << "an inactive object cannot start one";
    o->SetActive(true);

    r->StartRoutine(r->Forever());
    w.GetEngine().Destroy(o);
    w.Frames(3);
    EXPECT_EQ(w.GetEngine().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AwaitsChildRoutinesConditionsStepsAndFrameEnd) {
    bool flag = false;
    r->StartRoutine(r->Parent());
    r->StartRoutine(r->Until(flag));
    r->StartRoutine(r->EndOfFrameAndStep());
    w.Frames(1);
    // Both waits end within one frame: the fixed step comes early in it, and the end-of-frame wait
    // begun there is met by the same frame.
    EXPECT_EQ(r->log, (std::vector<std::string>{"step", "end"}));
    // Longer than the child's 0.1 seconds, so child and parent finish before the flag is set, and
    // the condition comes last.
    w.Seconds(0.2);
    flag = true;
    w.Frames(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"step", "end", "child", "parent", "until"}));
}

TEST_F(RoutineTest, StoppingItselfFromInsideIsSafe) {
    RoutineHandle h = r->StartRoutine(r->StopsItself());
    w.Frames(2);
    // StopAllRoutines covers the routine that calls it, so the wait that follows is not resumed
    // and the second entry stays out.
    EXPECT_EQ(r->log, std::vector<std::string>{"stopping"});
    EXPECT_FALSE(w.GetEngine().Routines().IsRunning(h));
}

}  // namespace
}  // namespace islands
