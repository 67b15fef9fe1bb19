#pragma once

#include <cstddef>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace islands {

/// One HTTP(S) exchange: the method, an absolute http or https address, headers and a body.
/// The answer's body is read up to `maxBodyBytes` (0: the status alone, no body is read); a
/// longer one ends the exchange. `deadlineSec` bounds the whole exchange, however slowly the
/// server answers.
struct HttpRequest {
    std::string method = "GET";
    std::string url{};
    std::vector<std::pair<std::string, std::string>> headers{};
    std::string body{};
    std::string contentType{};
    double connectTimeoutSec = 5.0;
    double readTimeoutSec = 10.0;
    std::size_t maxBodyBytes = 1 << 20;
    double deadlineSec = 30.0;
};

/// What came back. `connected` is false when no whole answer arrived (no route, refused,
/// timed out, past the deadline or the size limit, an encoding not asked for, bad
/// certificate); `error` then says why, and never repeats a header value, so it is safe to
/// log even when a header carried a key. `status` is kept when the status line came.
struct HttpResponse {
    bool connected = false;
    int status = 0;
    std::string body;
    std::string error;

    bool Ok() const { return connected && status >= 200 && status < 300; }
};

/// A small blocking HTTP client over cpp-httplib, HTTPS with the system's certificate
/// store and verification on. Safe to call from any thread; it keeps no state. Redirects
/// are not followed, so headers are never replayed to another host. It asks for no content
/// encoding and refuses an answer that comes in one: a small compressed answer can inflate
/// past any memory.
class HttpClient {
public:
    /// `stop` ends the exchange at once from another thread (a game that is quitting).
    static HttpResponse Send(const HttpRequest& request, std::stop_token stop = {});

    /// Splits "https://host:port/path?query" into its origin ("https://host:port") and
    /// target ("/path?query"); false when the address is not http or https or has no host.
    static bool SplitUrl(const std::string& url, std::string& origin, std::string& target);

    /// An address something private may be sent to: https, or plain http only to this
    /// machine (localhost, 127.0.0.0/8, ::1, written as such; a name that merely starts
    /// with "127." is another host).
    static bool IsPrivateSafe(const std::string& url);
};

}  // namespace islands
