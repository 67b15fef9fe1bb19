/*
 * Runs the analytics service against an HTTP server on this machine and checks what is posted,
 * what stays queued and what is dropped. The fixture configures the service with a queue file in a
 * scratch folder, then steps the world frame by frame, letting each request finish before game
 * time goes on. Tests queue events, flush, and compare the service's counters with the requests
 * the server recorded. The queue file and the check of the collector address are also tested
 * without sending anything.
 */
#include "ScratchFolder.h"
#include "platform/services/AnalyticsService.h"
#include "support/LocalHttpServer.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <thread>

namespace islands {
namespace {

using test::LocalHttpServer;
using test::TestWorld;

struct AnalyticsServiceTest : ::testing::Test {
    // Members are destroyed in reverse order, so the world and its service go before the folder
    // that holds their queue file.
    ScratchFolder dir;
    TestWorld w;
    // Bound to the world declared above, so it must stay below it.
    AnalyticsService& service = w.GetEngine().Service<AnalyticsService>();

    // Configuration has to come before Initialize. Batches hold 3 events, which the expected
    // request counts depend on. A failed ASSERT_TRUE in here leaves only this helper, and the
    // calling test carries on.
    void Start(const std::string& url, bool consent = true, std::size_t capacity = 10000) {
        AnalyticsService::Config config;
        config.queuePath = dir / "save.analytics.db";
        config.collectorUrl = url;
        config.capacity = capacity;
        config.batchSize = 3;
        service.Configure(config);
        ASSERT_TRUE(service.Initialize());
        w.GetEngine().GetSettings().SetInt(AnalyticsService::ConsentKey, consent ? 1 : 0);
    }
    // Frames of game time; an answer on its way is waited for between two frames, so the
    // retry schedule does not depend on how busy the machine is.
    void Frame() {
        w.Frames(1);
        // The wait gives up after 5000 sleeps of a millisecond, so a request that hangs cannot
        // block the test forever.
        for (int waited = 0; service.IsSending() && waited < 5000; ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void RunFor(double gameSeconds) {
        for (double t = 0; t < gameSeconds; t += TestWorld::FrameTime) Frame();
    }
    // Checks the condition before each frame, so one that already holds runs no frame. The final
    // call counts what the last frame brought about.
    template <typename Condition>
    bool RunUntil(Condition done, double gameSeconds = 5.0) {
        for (double t = 0; t < gameSeconds && !done(); t += TestWorld::FrameTime) Frame();
        return done();
    }
};

// Joins the events of the given requests in order of arrival. Refused posts are included, so a
// batch that was retried shows up once for each try.
std::vector<nlohmann::json> EventsOf(const std::vector<LocalHttpServer::Request>& requests) {
    std::vector<nlohmann::json> events;
    for (const auto& r : requests) {
        const nlohmann::json body = nlohmann::json::parse(r.body);
        for (const auto& e : body["events"]) events.push_back(e);
    }
    return events;
}

TEST_F(AnalyticsServiceTest, ABatchArrivesOnceAsJsonAndLeavesTheQueue) {
    LocalHttpServer collector;
    Start(collector.Url("/collect"));
    service.CustomEvent("LevelComplete", {{"Level", -1}});
    service.CustomEvent("PlayerDeath", {{"Source", std::string("FallOut")}});
    service.Flush();
    ASSERT_TRUE(RunUntil([&] { return service.DeliveredCount() == 2; }));
    // Two more seconds with nothing left to send, so that a second post of the same batch would
    // show up in the count.
    RunFor(2.0);
    const auto requests = collector.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/collect");
    EXPECT_EQ(requests[0].headers.find("Content-Type")->second, "application/json");
    const auto events = EventsOf(requests);
    ASSERT_EQ(events.size(), 2u) << requests[0].body;
    EXPECT_EQ(events[0]["name"], "LevelComplete");
    EXPECT_EQ(events[0]["params"], nlohmann::json({{"Level", -1}}));
    EXPECT_EQ(events[1]["params"], nlohmann::json({{"Source", "FallOut"}}));
    // Ids must rise in the order the events were made.
    EXPECT_LT(events[0]["id"].get<int>(), events[1]["id"].get<int>());
    EXPECT_EQ(service.QueuedCount(), 0u);
}

TEST_F(AnalyticsServiceTest, MoreThanABatchGoesOutInOrderInSeveralPosts) {
    LocalHttpServer collector;
    Start(collector.Url("/collect"));
    for (int i = 0; i < 7; ++i) service.CustomEvent("EnemyKilled", {{"Index", i}});
    service.Flush();
    ASSERT_TRUE(RunUntil([&] { return service.DeliveredCount() == 7; }));
    EXPECT_EQ(collector.Requests().size(), 3u);  // batches of 3, 3 and 1
    const auto events = EventsOf(collector.Requests());
    // The index runs on across the three posts, so this checks the order between batches as well
    // as within them.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(events[i]["params"]["Index"], i);
}

TEST_F(AnalyticsServiceTest, ACollectorThatIsDownLosesNothingUntilTheCapAndIsRetriedWithBackoff) {
    LocalHttpServer collector(
        [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
    // A cap of 5 against the 8 events sent in all, so the queue has to drop some.
    Start(collector.Url("/collect"), true, 5);
    for (int i = 0; i < 4; ++i) service.CustomEvent("E", {{"Index", i}});
    service.Flush();
    RunFor(8.0);
    // Tries at about 0, 1, 3 and 7 seconds: the delay doubles.
    const std::size_t tries = collector.Requests().size();
    // Four tries are expected; one more or less is allowed for.
    EXPECT_GE(tries, 3u);
    EXPECT_LE(tries, 5u);
    EXPECT_EQ(service.QueuedCount(), 4u);
    // Beyond the cap the oldest go first.
    for (int i = 4; i < 8; ++i) service.CustomEvent("E", {{"Index", i}});
    EXPECT_EQ(service.QueuedCount(), 5u);
    // Four events waited and four more came, 8 against a cap of 5, so indices 0, 1 and 2 are gone.
    EXPECT_EQ(service.Queue()->Dropped(), 3u);
    // The collector comes back: the five kept arrive, oldest first, the next retry on.
    collector.SetHandler([](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    // With a doubling delay the next try may be about 7 seconds off, longer than the default limit
    // of 5.
    ASSERT_TRUE(RunUntil([&] { return service.QueuedCount() == 0; }, 20.0));
    EXPECT_EQ(service.DeliveredCount(), 5u);
    const auto last = collector.Requests();
    // Five events in batches of 3 make two posts, and these are the last two requests. The earlier
    // ones are refused tries that still carry dropped events.
    const auto events = EventsOf({last.end() - 2, last.end()});
    std::vector<int> indices;
    for (const auto& e : events) indices.push_back(e["params"]["Index"]);
    EXPECT_EQ(indices, (std::vector<int>{3, 4, 5, 6, 7}));
}

TEST_F(AnalyticsServiceTest, NothingLeavesWithoutConsentOrWithoutAnAddress) {
    LocalHttpServer collector;
    Start(collector.Url("/collect"), false);
    service.CustomEvent("E");
    service.Flush();
    RunFor(1.0);
    EXPECT_TRUE(collector.Requests().empty());
    // Without consent the event is still queued, and it goes out once consent is given.
    EXPECT_EQ(service.QueuedCount(), 1u);
    service.SetConsent(true);
    service.Flush();
    ASSERT_TRUE(RunUntil([&] { return service.DeliveredCount() == 1; }));

    // A second world has a service of its own, separate from the fixture's, which has an address
    // and consent.
    TestWorld other;
    AnalyticsService& local = other.GetEngine().Service<AnalyticsService>();
    ASSERT_TRUE(local.Initialize());  // no address configured: in memory, no network
    other.GetEngine().GetSettings().SetInt(AnalyticsService::ConsentKey, 1);
    local.CustomEvent("E");
    local.Flush();
    // Steps the other world directly, since the fixture's frame helpers only advance their own.
    other.Frames(30);
    EXPECT_EQ(local.QueuedCount(), 1u);
    // Still the single request from the first service.
    EXPECT_EQ(collector.Requests().size(), 1u);
}

TEST_F(AnalyticsServiceTest, TheQueueFileKeepsEventsForTheNextRun) {
    {
        // The inner scope closes this queue before the same file is opened again, so what is read
        // below must have come from disk.
        AnalyticsQueue queue(dir / "q.db");
        queue.Push("A", "{\"Level\":-1}", "t");
        queue.Push("B", "{}", "t");
        EXPECT_TRUE(queue.IsPersistent());
    }
    AnalyticsQueue again(dir / "q.db");
    // Asking for more events than there are returns just those there are.
    const auto events = again.Oldest(10);
    ASSERT_EQ(events.size(), 2u);
    // Parameters are pushed as JSON text and come back as an object under "params" in the stored
    // event.
    EXPECT_EQ(nlohmann::json::parse(events[0].json)["params"]["Level"], -1);
    // A file that is not a queue is moved aside, and a fresh queue takes its place.
    std::ofstream(dir / "bad.db") << "not a database, not at all, no";
    AnalyticsQueue fresh(dir / "bad.db");
    EXPECT_TRUE(fresh.IsPersistent());
    EXPECT_EQ(fresh.Count(), 0u);
    EXPECT_TRUE(std::filesystem::exists(dir / "bad.db.corrupt"));
    EXPECT_EQ(AnalyticsService::QueuePathBeside("/tmp/x.db"), "/tmp/x.analytics.db");
    EXPECT_TRUE(AnalyticsService::QueuePathBeside("").empty());
}

TEST_F(AnalyticsServiceTest, AHostileCollectorNeverHoldsMoreThanItsStatusAndTheQueueStays) {
    // A 500 whose body would be 2 GB, and gzip at that: only the status line is read.
    LocalHttpServer collector([](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_header("Content-Encoding", "gzip");
        // The size is 2 shifted by 30, or 2 GiB; the cast keeps the shift out of int, where it
        // would overflow 32 bits.
        res.set_content_provider(std::size_t(2) << 30, "application/json",
                                 [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                     // Built once and sent again for each chunk, so the server
                                     // never holds the whole body in memory.
                                     static const std::string bytes(64 * 1024, '\x1f');
                                     return sink.write(bytes.data(), bytes.size());
                                 });
    });
    Start(collector.Url("/collect"));
    service.CustomEvent("LevelComplete", {{"Level", -1}});
    service.Flush();
    // No delivery is expected here, so the wait ends when a request has arrived and none is under
    // way.
    ASSERT_TRUE(RunUntil([&] { return !collector.Requests().empty() && !service.IsSending(); }));
    RunFor(0.1);
    EXPECT_EQ(service.DeliveredCount(), 0u);
    // A failed answer must leave the event in the queue for a later try.
    EXPECT_EQ(service.QueuedCount(), 1u);
    EXPECT_TRUE(Log::Contains("collector did not take the batch (HTTP 500)", LogLevel::Warning));
}

TEST_F(AnalyticsServiceTest, ACollectorInTheClearToAnotherMachineIsRefused) {
    // Addresses refused by their form alone, each of this machine, so a check that let one
    // through would still send nothing away from it (the whole table of forms is the client's).
    for (const char* url : {"http://0.0.0.0:9/collect", "http://127.1:9/c",
                            "http://[::ffff:127.0.0.1]:9/c", "ftp://127.0.0.1/c"}) {
        // Empties the log so that each address has to produce its own message, not pass on the one
        // before.
        Log::Clear();
        service.Configure({.queuePath = {}, .collectorUrl = url});
        // A refused address is stored as an empty one. The service is never initialized in this
        // test, only configured.
        EXPECT_TRUE(service.GetConfig().collectorUrl.empty()) << url;
        EXPECT_TRUE(Log::Contains("the collector address must be https")) << url;
    }
    // Plain http is accepted for the loopback address written in its usual form, and is kept
    // unchanged.
    service.Configure({.queuePath = {}, .collectorUrl = "http://127.0.0.1:9/collect"});
    EXPECT_EQ(service.GetConfig().collectorUrl, "http://127.0.0.1:9/collect");
}

}  // namespace
}  // namespace islands
