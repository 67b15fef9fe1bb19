#pragma once

#include <string>
#include <utility>
#include <vector>

namespace islands {

/// One HTTP(S) exchange: the method, an absolute http or https address, headers and a body.
struct HttpRequest {
    std::string method = "GET";
    std::string url{};
    std::vector<std::pair<std::string, std::string>> headers{};
    std::string body{};
    std::string contentType{};
    double connectTimeoutSec = 5.0;
    double readTimeoutSec = 10.0;
};

/// What came back. `connected` is false when no answer arrived at all (no route, refused,
/// timed out, bad certificate); `error` then says why, and never repeats a header value, so
/// it is safe to log even when a header carried a key.
struct HttpResponse {
    bool connected = false;
    int status = 0;
    std::string body;
    std::string error;

    bool Ok() const { return connected && status >= 200 && status < 300; }
};

/// A small blocking HTTP client over cpp-httplib, HTTPS with the system's certificate
/// store and verification on. Safe to call from any thread; it keeps no state. Redirects
/// are not followed, so headers are never replayed to another host.
class HttpClient {
public:
    static HttpResponse Send(const HttpRequest& request);

    /// Splits "https://host:port/path?query" into its origin ("https://host:port") and
    /// target ("/path?query"); false when the address is not http or https or has no host.
    static bool SplitUrl(const std::string& url, std::string& origin, std::string& target);
};

}  // namespace islands
