#include "ScratchFolder.h"
#include "support/LocalHttpServer.h"
#include "support/RunIslands.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>

namespace islands {
namespace {

using test::LocalHttpServer;
using test::RunIslands;

// The events a collector received, as (name, params) pairs in arrival order.
std::vector<std::pair<std::string, nlohmann::json>> Received(const LocalHttpServer& collector) {
    std::vector<std::pair<std::string, nlohmann::json>> out;
    for (const auto& r : collector.Requests()) {
        const nlohmann::json body = nlohmann::json::parse(r.body);
        for (const auto& e : body["events"]) out.emplace_back(e["name"], e["params"]);
    }
    return out;
}

std::string Consent(const std::filesystem::path& save) {
    return RunIslands("settings --save " + save.string() + " set AnalyticsConsent 1").err;
}

TEST(AnalyticsExe, AFirstStartSendsTheFunnelStartOnceAndALevelRiseTheLevelCompleted) {
    ScratchFolder dir;
    LocalHttpServer collector;
    const auto save = dir / "s.db";
    Consent(save);
    const std::string env = "ISLANDS_ANALYTICS_URL=" + collector.Url("/collect");
    auto r = RunIslands("--headless --frames 30 --save " + save.string(), env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto events = Received(collector);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "LevelComplete");
    EXPECT_EQ(events[0].second, nlohmann::json({{"Level", -1}}));
    EXPECT_EQ(RunIslands("analytics --save " + save.string() + " list").out, "");

    r = RunIslands("--headless --autopilot --until-level 1 --no-progress --save " + save.string(),
                   env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Besides what the player did on the way (the merchant, the shop), one level rose.
    events = Received(collector);
    std::vector<nlohmann::json> levels;
    for (const auto& [name, parameters] : events) {
        if (name == "LevelComplete") levels.push_back(parameters);
    }
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[1], nlohmann::json({{"Level", 0}}));
}

TEST(AnalyticsExe, WithoutConsentOrAddressEventsStayQueuedBesideTheSave) {
    ScratchFolder dir;
    LocalHttpServer collector;
    const auto save = dir / "s.db";
    auto r = RunIslands("--headless --frames 10 --save " + save.string(),
                        "ISLANDS_ANALYTICS_URL=" + collector.Url("/collect"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(collector.Requests().empty());
    const std::string listed = RunIslands("analytics --save " + save.string() + " list").out;
    EXPECT_NE(listed.find(R"("name":"LevelComplete","params":{"Level":-1})"), std::string::npos)
        << listed;
    EXPECT_TRUE(std::filesystem::exists(dir / "s.analytics.db"));
}

TEST(AnalyticsExe, TheQueueSurvivesAKillAndIsSentOnTheNextStart) {
    ScratchFolder dir;
    const auto save = dir / "s.db";
    Consent(save);
    // A collector that is down: the event waits in the queue while the run goes on, until the
    // run is killed (as kill -9 would) once its first commit is written.
    const std::string down = "http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/collect";
    const auto killed = RunIslands(
        "--headless --game-seconds 100000 --exit-at-commit 1 "
        "--exit-when after --save " +
            save.string(),
        "ISLANDS_ANALYTICS_URL=" + down);
    ASSERT_EQ(killed.exitCode, 128 + 9) << "not killed: " << killed.err;  // by the shell
    ASSERT_NE(RunIslands("analytics --save " + save.string() + " list").out.find("LevelComplete"),
              std::string::npos);

    LocalHttpServer collector;
    auto r = RunIslands("--headless --frames 30 --save " + save.string(),
                        "ISLANDS_ANALYTICS_URL=" + collector.Url("/collect"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto events = Received(collector);
    ASSERT_EQ(events.size(), 1u);  // the one from before the kill, and no second first start
    EXPECT_EQ(events[0].second, nlohmann::json({{"Level", -1}}));
    EXPECT_EQ(RunIslands("analytics --save " + save.string() + " list").out, "");
}

// From the last frame (the report's wall time) to the end of the process, for a first start
// whose event goes to this collector.
double SecondsToExit(const std::filesystem::path& save, const std::string& collector,
                     test::RunResult& r) {
    const auto start = std::chrono::steady_clock::now();
    r = RunIslands("--headless --frames 30 --report json --save " + save.string(),
                   "ISLANDS_ANALYTICS_URL=" + collector);
    const double whole =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (r.exitCode != 0) return -1.0;
    return whole - nlohmann::json::parse(r.out)["wallSeconds"].get<double>();
}

TEST(AnalyticsExe, ACollectorThatTricklesHoldsNeitherTheQuittingGameNorItsSave) {
    ScratchFolder dir;
    // What ending a run costs on this build and machine, with a collector that answers.
    LocalHttpServer collector;
    test::RunResult r;
    const double ending = SecondsToExit(dir / "quick.db", collector.Url("/collect"), r);
    ASSERT_GE(ending, 0.0) << r.err;

    const auto save = dir / "s.db";
    Consent(save);
    test::TrickleServer trickle = test::TrickleBeforeTheStatus();
    const double held = SecondsToExit(save, trickle.Url("/collect"), r);
    ASSERT_GE(held, 0.0) << r.err;
    EXPECT_GE(trickle.Connections(), 1);
    // The second it waits for the collector, however slowly that answers, and a few more on a
    // loaded two-core machine under the sanitizers: a collector that trickles holds a game
    // without a deadline until the test's own timeout, so six seconds still tell the two apart.
    EXPECT_LT(held - ending, 6.0) << held << " s against " << ending << " s\n" << r.err;
    EXPECT_NE(r.err.find("stay queued"), std::string::npos) << r.err;
    EXPECT_NE(RunIslands("analytics --save " + save.string() + " list").out.find("LevelComplete"),
              std::string::npos);

    // The save is free at once, and the event that could not go goes now.
    r = RunIslands("--headless --frames 30 --save " + save.string(),
                   "ISLANDS_ANALYTICS_URL=" + collector.Url("/collect"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto events = Received(collector);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].second, nlohmann::json({{"Level", -1}}));
}

TEST(AnalyticsExe, ACollectorAddressInTheClearToAnotherMachineIsRefused) {
    ScratchFolder dir;
    const auto save = dir / "s.db";
    Consent(save);
    // Plain http to an address that is not the loopback: refused by its form alone (and one
    // that, were it not, would still reach only this machine).
    RunIslands("settings --save " + save.string() +
               " set AnalyticsCollectorUrl http://0.0.0.0:9/collect --type string");
    const auto r = RunIslands("--headless --frames 10 --save " + save.string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("the collector address must be https"), std::string::npos) << r.err;
    EXPECT_NE(RunIslands("analytics --save " + save.string() + " list").out.find("LevelComplete"),
              std::string::npos);
}

TEST(AdsExe, TheAutopilotClosesTimedAdsAndReachesLevelFiveWhateverTheAdsAnswer) {
    for (const std::string fill : {"fill", "no-fill", "fail"}) {
        ScratchFolder dir;
        auto r =
            RunIslands("--headless --autopilot --no-progress --until-level 5 --report json --ads " +
                       fill + " --save " + (dir / "s.db").string());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto report = nlohmann::json::parse(r.out);
        EXPECT_EQ(report["level"], 5) << fill;
        EXPECT_EQ(report["ads"]["shown"], report["ads"]["closed"]) << fill;
        if (fill == "fill") {
            EXPECT_GE(report["ads"]["shown"].get<int>(), 1);
        } else {
            EXPECT_EQ(report["ads"]["shown"], 0) << fill;
        }
    }
    EXPECT_EQ(RunIslands("--headless --frames 1 --ads sometimes").exitCode, 2);
}

}  // namespace
}  // namespace islands
