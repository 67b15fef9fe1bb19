/*
 * Runs HttpClient against small servers on this machine and checks how it splits addresses, what
 * it sends and how it gives up. A refused address, a failed connection and an exchange cut short
 * all come back as a response with connected false and the reason in error, while a redirect still
 * counts as connected. Some helpers make answers far too large to hold, and another reads the
 * process's peak memory to show they were not held. Each test makes the servers it needs, so no
 * state passes between tests.
 */
#include "platform/net/HttpClient.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace islands {
namespace {

TEST(HttpClient, SplitsAddressesIntoOriginAndTargetAndRefusesTheRest) {
    struct Case {
        const char* url;
        const char* origin;
        const char* target;
    };
    for (const Case& c : {Case{"https://sheets.example.org/v4/spreadsheets/x/values/A2:H",
                               "https://sheets.example.org", "/v4/spreadsheets/x/values/A2:H"},
                          Case{"http://127.0.0.1:8080", "http://127.0.0.1:8080", "/"},
                          Case{"http://[::1]:9/c?x=1#frag", "http://[::1]:9", "/c?x=1"},
                          Case{"https://h?q", "https://h", "/?q"}}) {
        std::string origin, target;
        ASSERT_TRUE(HttpClient::SplitUrl(c.url, origin, target)) << c.url;
        EXPECT_EQ(origin, c.origin);
        EXPECT_EQ(target, c.target);
    }
    // User info in the address is refused along with other schemes and missing hosts. Send must
    // report the same addresses as errors in its response.
    for (const char* bad :
         {"ftp://h/x", "file:///etc/passwd", "https://", "https://user:pw@h/x", "h/x", ""}) {
        std::string origin, target;
        EXPECT_FALSE(HttpClient::SplitUrl(bad, origin, target)) << bad;
        const HttpResponse r = HttpClient::Send({.url = bad});
        EXPECT_FALSE(r.connected);
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(HttpClient, SendsHeadersAndBodiesAndDoesNotFollowRedirects) {
    test::LocalHttpServer server([](const httplib::Request& req, httplib::Response& res) {
        // Had the client followed this, the response below would not be the 302 itself.
        if (req.path == "/moved") {
            res.status = 302;
            res.set_header("Location", "http://127.0.0.1:1/elsewhere");
            return;
        }
        res.set_content("got " + req.body, "text/plain");
    });
    HttpRequest post;
    post.method = "POST";
    post.url = server.Url("/collect");
    post.body = R"({"a":1})";
    post.contentType = "application/json";
    post.headers = {{"X-Test", "yes"}};
    const HttpResponse r = HttpClient::Send(post);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.body, R"(got {"a":1})");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].headers.find("X-Test")->second, "yes");

    const HttpResponse moved = HttpClient::Send({.url = server.Url("/moved")});
    EXPECT_TRUE(moved.connected);
    EXPECT_EQ(moved.status, 302);
    EXPECT_FALSE(moved.Ok());

    // With no server behind the port, the failure must arrive as error text in the response.
    const HttpResponse down =
        HttpClient::Send({.url = "http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/",
                          .connectTimeoutSec = 1});
    EXPECT_FALSE(down.connected);
    EXPECT_FALSE(down.error.empty());
}

// 4 MB of gzip that inflates to 4 GiB: one member of 1 MiB of zeros, 4096 times over (a
// gzip stream may hold members one after another).
std::string GzipBomb() {
    // If the pipe cannot be opened or gives nothing, this stays empty and so does the bomb, which
    // the size assertion in the test then catches.
    std::string member;
    if (FILE* pipe = ::popen("head -c 1048576 /dev/zero | gzip -9c", "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            member.append(buffer, n);
        ::pclose(pipe);
    }
    std::string bomb;
    bomb.reserve(member.size() * 4096);
    for (int i = 0; i < 4096; ++i) bomb += member;
    return bomb;
}

// Zeros for as long as the client reads, up to 2 GB; never held in memory.
void TwoGigabytes(httplib::Response& res, bool announced) {
    // The cast comes before the shift because 2 << 30 does not fit in a 32-bit int.
    constexpr std::size_t Total = std::size_t(2) << 30;
    auto provide = [](std::size_t offset, httplib::DataSink& sink) {
        static const std::string zeros(64 * 1024, '0');
        if (offset >= Total) {
            sink.done();
            return true;
        }
        // The last write is cut to what remains. A false result, once the client has gone, ends
        // the sending.
        return sink.write(zeros.data(), std::min(zeros.size(), Total - offset));
    };
    // An announced length can be judged from the headers alone; a chunked body has none, so its
    // size shows only by counting what arrives.
    if (announced) {
        res.set_content_provider(Total, "application/json",
                                 [provide](std::size_t offset, std::size_t, httplib::DataSink& s) {
                                     return provide(offset, s);
                                 });
    } else {
        // The provider runs after this function has returned, and each call needs the total left
        // by the one before, so the count is shared and not a local.
        auto sent = std::make_shared<std::size_t>(0);
        res.set_chunked_content_provider("application/json",
                                         [provide, sent](std::size_t, httplib::DataSink& s) {
                                             // Counting whole blocks is exact here: 2 GiB is 32768
                                             // blocks of 64 KiB, so the count lands on Total and
                                             // the next call finishes the body.
                                             const bool ok = provide(*sent, s);
                                             *sent += 64 * 1024;
                                             return ok;
                                         });
    }
}

// The high-water mark of the whole process, servers included. It never falls, so only the
// difference between two readings means anything. Linux gives it in kilobytes.
long PeakKilobytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(HttpClient, AHostileAnswerEndsTheExchangeWithinItsBoundsAndSaysWhy) {
    const std::string bomb = GzipBomb();
    // Shows that gzip really ran, and that the bomb is over the 1 MiB body limit even before it is
    // inflated.
    ASSERT_GT(bomb.size(), 1u << 20);
    // The handler keeps a reference to the bomb, so the bomb must be declared before the server
    // and outlive it.
    test::LocalHttpServer server([&bomb](const httplib::Request& req, httplib::Response& res) {
        if (req.path == "/bomb") {
            res.set_content(bomb, "application/json");
            res.set_header("Content-Encoding", "gzip");
        } else if (req.path == "/announced") {
            TwoGigabytes(res, true);
        } else if (req.path == "/streamed") {
            TwoGigabytes(res, false);
        } else {
            res.set_content("a body the caller did not want", "text/plain");
        }
    });
    test::TrickleServer trickle = test::TrickleBeforeTheStatus();
    // Here the headers come whole and promise 100000 bytes, so the deadline must also hold while a
    // body is being read.
    test::TrickleServer slowBody(
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n", "[",
        std::chrono::milliseconds(200));

    struct Case {
        std::string url;
        const char* says;
    };
    // Read after the bomb is built, so its own memory does not count towards the growth checked
    // below.
    const long peakBefore = PeakKilobytes();
    for (const Case& c : {Case{server.Url("/bomb"), "encoding that was not asked for"},
                          Case{server.Url("/announced"), "longer than 1048576 bytes"},
                          Case{server.Url("/streamed"), "longer than 1048576 bytes"},
                          Case{trickle.Url(), "no whole answer within 1.5 s"},
                          Case{slowBody.Url(), "no whole answer within 1.5 s"}}) {
        const auto start = std::chrono::steady_clock::now();
        // The limit of 1 << 20 is the 1048576 named in the expected errors.
        const HttpResponse r = HttpClient::Send(
            {.url = c.url, .readTimeoutSec = 10, .maxBodyBytes = 1 << 20, .deadlineSec = 1.5});
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // The servers did answer, yet an exchange cut short counts as not connected, and no part
        // of its body is handed over.
        EXPECT_FALSE(r.connected) << c.url;
        EXPECT_FALSE(r.Ok());
        EXPECT_TRUE(r.body.empty());
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.url << ": " << r.error;
        // The per-read timeout (10 s) never fires on a trickle: the deadline ends it.
        EXPECT_LT(took, 1.5 + 1.0) << c.url;
    }
    // Nothing near the 4 GiB of the bomb or the 2 GB of the bodies was ever held.
    EXPECT_LT(PeakKilobytes() - peakBefore, 256 * 1024);
    // Nothing compressed was asked for.
    for (const auto& request : server.Requests())
        EXPECT_EQ(request.headers.count("Accept-Encoding"), 0u) << request.path;

    // A caller that needs only the status reads no body at all.
    const HttpResponse status = HttpClient::Send({.url = server.Url("/plain"), .maxBodyBytes = 0});
    // A limit of 0 means the body is skipped, not that any body is too long, so the exchange still
    // succeeds.
    EXPECT_TRUE(status.Ok()) << status.error;
    EXPECT_TRUE(status.body.empty());
}

TEST(HttpClient, AStopFromAnotherThreadEndsAnExchangeAtOnce) {
    test::TrickleServer trickle = test::TrickleBeforeTheStatus();
    std::stop_source stop;
    const auto start = std::chrono::steady_clock::now();
    // Send blocks the test's own thread, so the stop has to come from a second one.
    std::thread quitting([&] {
        // Once the exchange is under way, as a quitting game would find it.
        while (trickle.Connections() == 0) std::this_thread::yield();
        stop.request_stop();
    });
    const HttpResponse r =
        HttpClient::Send({.url = trickle.Url(), .deadlineSec = 60}, stop.get_token());
    // Joined before the checks, since destroying a thread that is still joinable terminates the
    // program.
    quitting.join();
    EXPECT_FALSE(r.connected);
    EXPECT_NE(r.error.find("stopped"), std::string::npos) << r.error;
    // Far below the 60 s deadline, so only the stop can have ended the exchange.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
}

TEST(HttpClient, PrivateThingsGoOnlyOverHttpsOrToThisMachine) {
    // Over https any host passes, even a link-local one. Plain http passes only for localhost, ::1
    // and the 127.x.x.x range.
    for (const char* safe :
         {"https://collector.example.org/c", "https://169.254.169.254/x", "http://127.0.0.1:8080/c",
          "http://127.3.4.5/", "http://[::1]:9/c", "http://localhost:80/c"})
        EXPECT_TRUE(HttpClient::IsPrivateSafe(safe)) << safe;
    // Loopback counts only in its plain spelling: the short 127.1, the decimal 2130706433 (127 *
    // 2^24 + 1) and the IPv4-mapped form are refused, as is a host name that merely begins with
    // 127.0.0.1.
    for (const char* unsafe :
         {"http://collector.example.org/c", "http://169.254.169.254/latest", "http://10.0.0.1/",
          "http://127.0.0.1.example.org/", "http://127.1/", "http://2130706433/",
          "http://[fe80::1]/", "http://[::ffff:127.0.0.1]/", "ftp://127.0.0.1/", ""})
        EXPECT_FALSE(HttpClient::IsPrivateSafe(unsafe)) << unsafe;
}

TEST(HttpClient, AHeaderWithALineBreakIsNeverSent) {
    test::LocalHttpServer server;
    // Written out as it stands, this value would end the X-Key line and start a second header. The
    // client refuses the whole request, so the server sees none.
    const HttpResponse r =
        HttpClient::Send({.url = server.Url(), .headers = {{"X-Key", "k\r\nX-Injected: 1"}}});
    EXPECT_FALSE(r.connected);
    EXPECT_NE(r.error.find("line break"), std::string::npos);
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
}  // namespace islands
