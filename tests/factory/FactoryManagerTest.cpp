/*
 * Checks how queued resources turn into products by wall-clock time, including time that passed
 * while the game was closed. A test writes the stored queue first and then calls Start, because
 * the factory reads its amounts and start times when the scene loads and pays what is due in the
 * first frame. Afterwards the clock is advanced by hand and a frame is run, since moving the clock
 * alone pays nothing. Results are read from the ledger, from the conversion and from the store,
 * which have to agree. The last tests cover a scene without a ledger and the date format the start
 * times are stored in.
 */
#include "economy/ResourceManager.h"
#include "factory/FactoryBlockUI.h"
#include "factory/FactoryManager.h"
#include "platform/core/LocalTime.h"
#include "platform/core/Routine.h"
#include "support/TestWorld.h"
#include "ui/ManagerUI.h"

#include <gtest/gtest.h>

#include <climits>

namespace islands {
namespace {

using namespace std::chrono_literals;

// The built-in island with a factory whose stored state is set before the scene starts, on a
// wall clock the test moves.
struct Factory : ::testing::Test {
    test::TestWorld w;
    SettingsStore& store = w.GetEngine().GetSettings();
    // Borrowed: the engine owns the clock once SetUp has handed it over.
    ManualClock* clock = nullptr;

    void SetUp() override {
        auto owned = std::make_unique<ManualClock>(*LocalTime::Parse("2026-12-23T09:31:15"));
        clock = owned.get();
        w.GetEngine().SetClock(std::move(owned));
        ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
    }
    // Kept apart from SetUp so that a test can fill the store before the scene reads it. The
    // single frame is the one that pays for time spent closed.
    void Start() {
        ASSERT_TRUE(w.LoadScene("Default"));
        w.Frames(1);
    }
    std::string Ago(std::chrono::seconds s) const { return LocalTime::Format(clock->Now() - s); }
    int Held(ResourceType m) const { return ResourceManager::Instance()->GetResourceCount(m); }
    ResourceConversion& Conversion(ResourceType m) {
        // Needs a resource that has a recipe; GetConversion returns null for others, such as
        // Money.
        return *FactoryManager::Instance()->GetConversion(m);
    }
};

TEST_F(Factory, FiveWoodPayOnePlankEveryTwoSecondsAfterEachPayOut) {
    Start();
    ResourceConversion& wood = Conversion(ResourceType::Wood);
    const auto t = clock->Now();
    wood.AddToConvert(5);
    EXPECT_EQ(wood.StartTime(), t);
    clock->Advance(1s);
    wood.AddToConvert(3);  // waits behind the unit in progress
    EXPECT_EQ(wood.StartTime(), t);
    EXPECT_EQ(wood.LeftToConvert(), 8);
    // One second of the two a plank takes has passed: 1 / 2 = 0.5. The three units added later did
    // not move the start.
    EXPECT_NEAR(wood.Progress(), 0.5f, 1e-4f);
    w.Frames(1);
    EXPECT_EQ(Held(ResourceType::Planks), 0);
    clock->Advance(1s);
    w.Frames(1);
    EXPECT_EQ(Held(ResourceType::Planks), 1);
    // Paying moves the start to the present, so the next unit takes its full two seconds from
    // here.
    EXPECT_EQ(wood.StartTime(), clock->Now());
    for (int paid = 2; paid <= 8; ++paid) {
        // Stops 0.1 s short of a unit, where nothing may be paid yet; the 100 ms below complete
        // it. The loop ends at 8, the 5 + 3 units queued.
        clock->Advance(1900ms);
        w.Frames(1);
        EXPECT_EQ(Held(ResourceType::Planks), paid - 1);
        clock->Advance(100ms);
        w.Frames(1);
        EXPECT_EQ(Held(ResourceType::Planks), paid);
    }
    EXPECT_FALSE(wood.IsAny());
    clock->Advance(5s);
    // An empty queue shows no progress, however long the clock runs on.
    EXPECT_EQ(wood.Progress(), 0.0f);
    EXPECT_FALSE(FactoryManager::Instance()->IsAnyConversion());
}

TEST_F(Factory, QueuingWoodStoresExactlyItsTwoKeys) {
    Start();
    // A copy of the entries, so that keys added later stand out against it.
    const auto before = store.Entries();
    Conversion(ResourceType::Wood).AddToConvert(2);
    std::vector<std::string> added;
    for (const auto& e : store.Entries()) {
        bool old = false;
        for (const auto& b : before) old = old || b.key == e.key;
        if (!old) added.push_back(e.key);
    }
    // The comparison is ordered, so the store must list the amount key before the time key.
    EXPECT_EQ(added, (std::vector<std::string>{"ConversionAmount_Wood", "ConversionTime_Wood"}));
    EXPECT_EQ(store.GetString("ConversionTime_Wood"), "2026-12-23T09:31:15");
    EXPECT_EQ(store.GetInt("ConversionAmount_Wood"), 2);
}

// The panel's recipe feeds whichever factory stands now; with none, a tap takes nothing.
TEST_F(Factory, ARecipeBlockFeedsTheFactoryThatStandsAndNothingOnceItIsGone) {
    // Stored before Start so that the ledger begins with five wood; queuing three takes them from
    // it at once and leaves two.
    store.SetInt("PlayerResourceWood", 5);
    Start();
    FactoryBlockUI* wood = w.Find<FactoryBlockUI>("Hud/Factory/Content/Wood");
    ASSERT_NE(wood, nullptr);
    wood->AddToConvert(3);
    EXPECT_EQ(Conversion(ResourceType::Wood).LeftToConvert(), 3);
    EXPECT_EQ(Held(ResourceType::Wood), 2);
    // Removed at once and not at the end of a frame, so Instance() is already null on the next
    // line while the panel still exists.
    w.GetEngine().DestroyImmediate(w.Find("GameServices/Factory"));
    ASSERT_EQ(FactoryManager::Instance(), nullptr);
    wood->AddToConvert(1);
    wood->UpdateUI();
    w.Frames(2);
    EXPECT_EQ(Held(ResourceType::Wood), 2);
}

// What was stored when the game closed, and what the first frame pays.
TEST_F(Factory, TheFirstFramePaysWhatFinishedWhileTheGameWasClosed) {
    store.SetInt("ConversionAmount_Stone", 10);
    store.SetString("ConversionTime_Stone", Ago(65s));
    store.SetInt("ConversionAmount_Ore", 4);
    store.SetString("ConversionTime_Ore", Ago(3600s));
    store.SetInt("ConversionAmount_Wood", 3);  // no time stored: the earliest date
    store.Save();
    Start();
    // A brick takes 10 s, so 65 s finish six and four stay queued. The start is set to now, which
    // means the odd 5 s are not carried over.
    EXPECT_EQ(Held(ResourceType::Bricks), 6);
    EXPECT_EQ(store.GetInt("ConversionAmount_Stone"), 4);
    EXPECT_EQ(store.GetString("ConversionTime_Stone"), LocalTime::Format(clock->Now()));
    // An hour is longer than four units of ore need; the pay-out stops at the number queued.
    EXPECT_EQ(Held(ResourceType::Ingot), 4);
    EXPECT_FALSE(Conversion(ResourceType::Ore).IsAny());
    EXPECT_EQ(Held(ResourceType::Planks), 3);
    EXPECT_EQ(store.GetInt("PlayerResourceBricks"), 6);
}

TEST_F(Factory, APayOutIsOneCommit) {
    Start();
    ResourceConversion& stone = Conversion(ResourceType::Stone);
    stone.AddToConvert(3);
    clock->Advance(25s);
    // Read after queuing, so that just the saves made by the pay-out are counted.
    const auto saves = store.SaveCount();
    // Called directly and without a frame. 25 s cover two bricks, and the product, the remaining
    // amount and the new start time must all reach the store in one save.
    FactoryManager::Instance()->CheckConverted(stone);
    EXPECT_EQ(store.SaveCount() - saves, 1u);
    EXPECT_EQ(store.GetInt("PlayerResourceBricks"), 2);
    EXPECT_EQ(store.GetInt("ConversionAmount_Stone"), 1);
    EXPECT_EQ(store.GetString("ConversionTime_Stone"), LocalTime::Format(clock->Now()));
}

// A clock that was once set ahead (or a run with a clock offset) stored a start time later
// than now: the queue would wait until that date. It starts from now instead.
TEST_F(Factory, AStartTimeAheadOfTheClockIsResetToNowAndPaysFromThere) {
    // One start slightly ahead and one about forty years ahead take the same path.
    for (const auto ahead : {std::chrono::seconds(100), std::chrono::seconds(40LL * 365 * 86400)}) {
        store.SetInt("ConversionAmount_Stone", 3);
        store.SetString("ConversionTime_Stone", LocalTime::Format(clock->Now() + ahead));
        // Without this the second round would find the message logged by the first.
        Log::Clear();
        Start();
        EXPECT_TRUE(Log::Contains("ConversionTime_Stone", LogLevel::Info));
        EXPECT_EQ(store.GetString("ConversionTime_Stone"), LocalTime::Format(clock->Now()));
        ResourceConversion& stone = Conversion(ResourceType::Stone);
        EXPECT_EQ(stone.Converted(), 0);
        EXPECT_GE(stone.Progress(), 0.0f);
        EXPECT_LE(stone.Progress(), 1.0f);
        // Bricks paid in the first round are still held in the second, so the check is on the
        // difference.
        const int before = Held(ResourceType::Bricks);
        clock->Advance(9s);
        w.Frames(1);
        EXPECT_EQ(Held(ResourceType::Bricks), before);
        clock->Advance(1s);
        w.Frames(1);
        EXPECT_EQ(Held(ResourceType::Bricks), before + 1);
        EXPECT_EQ(stone.LeftToConvert(), 2);
    }
}

TEST_F(Factory, AnUnreadableStartTimeRestartsTheUnitAndKeepsTheQueue) {
    store.SetInt("ConversionAmount_Wood", 4);
    // The text is a date in a layout the parser refuses. Unlike a missing time, which counts as
    // the earliest date and pays the whole queue, it starts from now, so nothing is paid yet and
    // the four units stay.
    store.SetString("ConversionTime_Wood", "23/12/2026 09:31:15");
    Start();
    EXPECT_TRUE(Log::Contains("ConversionTime_Wood"));
    ResourceConversion& wood = Conversion(ResourceType::Wood);
    EXPECT_EQ(wood.LeftToConvert(), 4);
    EXPECT_EQ(wood.StartTime(), clock->Now());
    EXPECT_EQ(store.GetString("ConversionTime_Wood"), "2026-12-23T09:31:15");
    clock->Advance(2s);
    w.Frames(1);
    EXPECT_EQ(Held(ResourceType::Planks), 1);
}

TEST_F(Factory, NegativeOrHugeStoredQueuesNeverPayNegativeOrOverflow) {
    // An hour has passed for this queue, yet a negative amount must neither pay nor take planks:
    // the seven held stay seven.
    store.SetInt("ConversionAmount_Wood", -5);
    store.SetString("ConversionTime_Wood", Ago(3600s));
    store.SetInt("ConversionAmount_Stone", INT_MAX);  // and no time: the earliest date
    // Leaves room for just five more bricks, so the huge pay-out has to stop at the largest int
    // instead of wrapping.
    store.SetInt("PlayerResourceBricks", INT_MAX - 5);
    store.SetInt("PlayerResourcePlanks", 7);
    Start();
    EXPECT_EQ(Held(ResourceType::Planks), 7);
    EXPECT_FALSE(Conversion(ResourceType::Wood).IsAny());
    // Centuries of stone are paid; the holding saturates and the rest stays queued.
    EXPECT_EQ(Held(ResourceType::Bricks), INT_MAX);
    // Some units were paid but not the whole queue: even the time since the earliest date is too
    // short for INT_MAX units of 10 s.
    const int left = store.GetInt("ConversionAmount_Stone");
    EXPECT_GT(left, 0);
    EXPECT_LT(left, INT_MAX);
    // A queue that cannot grow past the largest count.
    Conversion(ResourceType::Ore).AddToConvert(INT_MAX);
    Conversion(ResourceType::Ore).AddToConvert(5);
    EXPECT_EQ(Conversion(ResourceType::Ore).LeftToConvert(), INT_MAX);
}

// Marks when a wait in game time has ended, to set against the factory, which runs on the wall
// clock.
class GameTimeRoutine final : public Component {
public:
    bool done = false;
    void Begin(float seconds) { StartRoutine(Run(seconds)); }

private:
    Routine Run(float seconds) {
        co_await Wait::Seconds(seconds);
        done = true;
    }
};

// The headless runner's wall clock: it follows the frames' real length, paused or not.
TEST_F(Factory, AModalPanelStopsGameTimeButNotTheFactory) {
    auto owned = std::make_unique<SimulatedClock>(*LocalTime::Parse("2026-12-23T09:31:15"));
    SimulatedClock* wall = owned.get();
    // The fixture's clock member no longer drives the engine after this, so Ago and clock must not
    // be used in this test.
    w.GetEngine().SetClock(std::move(owned));
    // Uses the unscaled frame length, the second argument; the scaled one stands still while the
    // game is paused.
    w.GetEngine().AddFrameHook([wall](float, float unscaled) { wall->AdvanceSeconds(unscaled); });
    Start();
    auto* routine = w.Create("Routine")->AddComponent<GameTimeRoutine>();
    routine->Begin(2.0f);
    Conversion(ResourceType::Wood).AddToConvert(1);
    ManagerUI::Instance()->ShowPauseMenu(true);
    // Three seconds are enough for both the two-second plank and the two-second wait, so the
    // difference between them comes from the pause alone.
    w.Frames(180);  // three seconds
    EXPECT_FALSE(routine->done);
    EXPECT_EQ(Held(ResourceType::Planks), 1);
    ManagerUI::Instance()->ShowPauseMenu(false);
    // The wait needs its full two seconds here, because none of the paused time counted towards
    // it.
    w.Seconds(2.1);
    EXPECT_TRUE(routine->done);
}

TEST(FactoryManager, WithoutALedgerFinishedUnitsWait) {
    test::TestWorld w;
    w.GetEngine().GetSettings().SetInt("ConversionAmount_Stone", 5);
    // The scene holds a factory and nothing else, so there is no ledger to pay into.
    w.File("scenes/Default.json",
           R"({"objects": [{"name": "Factory", "components": [{"type": "FactoryManager"}]}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("Default"));
    w.Frames(2);
    EXPECT_EQ(w.GetEngine().GetSettings().GetInt("ConversionAmount_Stone"), 5);
    // With no start time stored, all five units count as finished. They are reported as converted
    // but stay in the stored queue until something can receive them.
    EXPECT_EQ(FactoryManager::Instance()->GetConversion(ResourceType::Stone)->Converted(), 5);
    EXPECT_EQ(FactoryManager::Instance()->GetConversion(ResourceType::Money), nullptr);
}

TEST(LocalTime, WritesAndReadsLocalDateAndTimeToWholeSeconds) {
    const auto t = *LocalTime::Parse("2026-12-23T09:31:15");
    EXPECT_EQ(LocalTime::Format(t), "2026-12-23T09:31:15");
    // Fractions are cut off, not rounded: 999 ms later still writes the same second.
    EXPECT_EQ(LocalTime::Format(t + 999ms), "2026-12-23T09:31:15");
    EXPECT_EQ(*LocalTime::Parse("2026-12-23T09:31:16") - t, 1s);
    EXPECT_EQ(LocalTime::Format(*LocalTime::Parse("2024-02-29T23:59:59")), "2024-02-29T23:59:59");
    // The earliest date is beyond a time point's range: it reads as the earliest one held.
    ASSERT_TRUE(LocalTime::Parse("0001-01-01T00:00:00"));
    // Although the year 1 cannot be held exactly, it must still sort before any real start time,
    // so a queue without a time counts as long finished.
    EXPECT_LT(*LocalTime::Parse("0001-01-01T00:00:00"), *LocalTime::Parse("1700-01-01T00:00:00"));
    // Among the refused forms are a space for the T, missing seconds, month 13, 30 February, hour
    // 24, a zone suffix, a signed year and the year 0. The parser takes one exact layout and real
    // calendar dates.
    for (const char* bad : {"", "2026-12-23 09:31:15", "2026-12-23T09:31", "23/12/2026 09:31:15",
                            "2026-13-01T00:00:00", "2026-02-30T00:00:00", "2026-12-23T24:00:00",
                            "2026-12-23T09:31:15Z", "+026-12-23T09:31:15", "0000-01-01T00:00:00"})
        EXPECT_FALSE(LocalTime::Parse(bad)) << bad;
}

}  // namespace
}  // namespace islands
