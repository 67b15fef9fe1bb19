#include "platform/net/HttpClient.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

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

    const HttpResponse down =
        HttpClient::Send({.url = "http://127.0.0.1:" + std::to_string(test::ClosedPort()) + "/",
                          .connectTimeoutSec = 1});
    EXPECT_FALSE(down.connected);
    EXPECT_FALSE(down.error.empty());
}

}  // namespace
}  // namespace islands
