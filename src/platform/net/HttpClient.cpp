/*
 * Sends one HTTP or HTTPS request and waits for the answer, within a total deadline and a limit on
 * the body's size. `Send` checks the address, method and headers before it connects, then runs the
 * exchange on the calling thread while a watchdog thread can shut the socket. The watchdog and the
 * two response callbacks share `cut`, where the first reason to break off wins, and that reason
 * decides what the caller gets. `SplitUrl` does the parsing for `Send` and for `IsPrivateSafe`,
 * which judges an address without connecting.
 */
#include "platform/net/HttpClient.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>

namespace islands {

namespace {

// Where Debian keeps the trusted roots (ca-certificates).
constexpr const char* SystemCertificates = "/etc/ssl/certs/ca-certificates.crt";

// Splits a time for the client's setters: 2.25 becomes {2, 250000}. Written as a negated test so
// that NaN, like zero and negative values, becomes one second.
std::pair<time_t, time_t> SecondsAndMicros(double seconds) {
    if (!(seconds > 0.0)) seconds = 1.0;
    const auto whole = static_cast<time_t>(seconds);
    return {whole, static_cast<time_t>((seconds - static_cast<double>(whole)) * 1e6)};
}

}  // namespace

bool HttpClient::SplitUrl(const std::string& url, std::string& origin, std::string& target) {
    std::size_t schemeEnd = 0;
    if (url.rfind("http://", 0) == 0) {
        schemeEnd = 7;
    } else if (url.rfind("https://", 0) == 0) {
        schemeEnd = 8;
    } else {
        return false;
    }
    const std::size_t pathStart = url.find_first_of("/?#", schemeEnd);
    const std::string authority = url.substr(
        schemeEnd, pathStart == std::string::npos ? std::string::npos : pathStart - schemeEnd);
    // Credentials in the address would be sent to whoever answers; they are not accepted.
    if (authority.empty() || authority.find('@') != std::string::npos) return false;
    origin = url.substr(0, schemeEnd) + authority;
    target = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    // A fragment is for the client alone and is not sent. Doing this first leaves `target` with at
    // least one character for the tests below.
    if (target[0] == '#') target = "/";
    if (const std::size_t fragment = target.find('#'); fragment != std::string::npos)
        target.resize(fragment);
    if (target[0] == '?') target = "/" + target;
    return true;
}

// True for an https address to any host, and for plain http only when the host is this machine.
// Host names are not looked up, so a name other than "localhost" fails over http even if it
// resolves to loopback.
bool HttpClient::IsPrivateSafe(const std::string& url) {
    std::string origin, target;
    if (!SplitUrl(url, origin, target)) return false;
    if (origin.rfind("https://", 0) == 0) return true;
    // origin is "http://host[:port]" or "http://[v6]:port"
    std::string host = origin.substr(7);
    if (host[0] == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string::npos) return false;
        // The brackets must go, since `inet_pton` takes the bare address: "[::1]:8080" becomes
        // "::1".
        host = host.substr(1, close - 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    if (host == "localhost") return true;
    in6_addr v6{};
    // Text that parses as IPv6 is decided here, and only ::1 passes; an IPv4 loopback address in
    // mapped form does not.
    if (::inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    // Only a dotted quad: inet_aton would also take "127.1" or "2130706433".
    in_addr v4{};
    if (::inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    return false;
}

// Blocks until the exchange ends and the watchdog has joined. Failures come back in
// `response.error`; `connected` is set only for a complete answer or when the caller wanted just
// the status.
HttpResponse HttpClient::Send(const HttpRequest& request, std::stop_token stop) {
    using Steady = std::chrono::steady_clock;
    HttpResponse response;
    std::string origin, target;
    if (!SplitUrl(request.url, origin, target)) {
        response.error = "not an http or https address";
        return response;
    }
    if (request.method != "GET" && request.method != "POST") {
        response.error = "unsupported method " + request.method;
        return response;
    }
    for (const auto& [name, value] : request.headers) {
        // A line break in a header would start a header of its own.
        if ((name + value).find_first_of("\r\n") != std::string::npos || name.empty()) {
            response.error = "a header holds a line break";
            return response;
        }
    }
    httplib::Client client(origin);
    if (!client.is_valid()) {
        response.error = "cannot make a client for this address";
        return response;
    }
    const double deadlineSec = request.deadlineSec > 0.0 ? request.deadlineSec : 1.0;
    const auto deadline = Steady::now() + std::chrono::duration_cast<Steady::duration>(
                                              std::chrono::duration<double>(deadlineSec));
    // No single wait needs to be longer than the whole exchange, so each timeout is capped by the
    // deadline.
    const auto [connectSec, connectMicros] =
        SecondsAndMicros(std::min(request.connectTimeoutSec, deadlineSec));
    const auto [readSec, readMicros] =
        SecondsAndMicros(std::min(request.readTimeoutSec, deadlineSec));
    client.set_connection_timeout(connectSec, connectMicros);
    client.set_read_timeout(readSec, readMicros);
    client.set_write_timeout(readSec, readMicros);
    // A redirect comes back as an answer with its own status, so the request and its headers never
    // go on to an address the caller did not give.
    client.set_follow_location(false);
    client.set_decompress(false);
    client.enable_server_certificate_verification(true);
    if (std::filesystem::exists(SystemCertificates)) client.set_ca_cert_path(SystemCertificates);

    // Why the exchange was cut short, set once by whoever cuts it.
    enum class Cut { None, Deadline, Stopped, TooLong, Encoding, StatusOnly };
    // Atomic because the watchdog and the callbacks run on different threads. The exchange
    // succeeds only from `None`: a body cut as too long stays `TooLong` even if the deadline
    // passes a moment later.
    std::atomic<Cut> cut{Cut::None};
    auto cutFor = [&cut](Cut why) {
        Cut none = Cut::None;
        cut.compare_exchange_strong(none, why);
    };

    // The read timeout counts per read, so a server that trickles would hold the exchange
    // for ever: a watchdog shuts the socket at the deadline or when asked to stop.
    std::mutex mutex;
    std::condition_variable_any wake;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock lock(mutex);
        // The wait returns the predicate: true when the exchange is over, false at the deadline or
        // on a stop request. It also wakes for the stop token, which is why `wake` is a
        // `condition_variable_any`.
        if (wake.wait_until(lock, stop, deadline, [&] { return done; })) return;
        cutFor(stop.stop_requested() ? Cut::Stopped : Cut::Deadline);
        // Before the exchange has its socket a stop does nothing: keep at it until it ends.
        while (!done) {
            // The lock is released around the call so that the sending thread can set `done`
            // meanwhile.
            lock.unlock();
            client.stop();
            lock.lock();
            wake.wait_for(lock, std::chrono::milliseconds(20), [&] { return done; });
        }
    });

    httplib::Request req;
    req.method = request.method;
    req.path = target;
    for (const auto& [name, value] : request.headers) req.headers.emplace(name, value);
    // No Accept-Encoding: nothing compressed is asked for, and what comes so is refused.
    if (request.method == "POST") {
        req.body = request.body;
        req.set_header("Content-Type", request.contentType.empty() ? "application/octet-stream"
                                                                   : request.contentType);
    }
    int status = 0;
    std::string body;
    // Runs once the headers are in and before the body is read; returning false ends the exchange
    // there.
    req.response_handler = [&](const httplib::Response& answer) {
        status = answer.status;
        // A body never read cannot inflate, whatever it says it is.
        if (request.maxBodyBytes == 0) {
            cutFor(Cut::StatusOnly);
            return false;
        }
        const std::string encoding = answer.get_header_value("Content-Encoding");
        if (!encoding.empty() && encoding != "identity") {
            cutFor(Cut::Encoding);
            return false;
        }
        if (answer.has_header("Content-Length")) {
            const std::string length = answer.get_header_value("Content-Length");
            std::uint64_t bytes = 0;
            const auto [end, ec] =
                std::from_chars(length.data(), length.data() + length.size(), bytes);
            // Refuses a body that announces itself as too long before any of it is read. With a
            // limit of 1000, "1001" is cut, and so is a number too big for 64 bits. A length that
            // is no number is ignored, as the receiver below counts the real bytes.
            if (ec == std::errc::result_out_of_range ||
                (ec == std::errc() && bytes > request.maxBodyBytes)) {
                cutFor(Cut::TooLong);
                return false;
            }
        }
        return true;
    };
    req.content_receiver = [&](const char* data, std::size_t length, std::uint64_t, std::uint64_t) {
        // `body` never grows past the limit, so the subtraction cannot wrap, whereas adding the
        // two lengths might. With a limit of 1000 and 900 bytes held, a piece of 100 fits and one
        // of 101 is cut.
        if (length > request.maxBodyBytes - body.size()) {
            cutFor(Cut::TooLong);
            return false;
        }
        body.append(data, length);
        return true;
    };
    httplib::Response answer;
    httplib::Error error = httplib::Error::Success;
    const bool sent = client.send(req, answer, error);
    {
        // Set under the mutex, so the watchdog cannot test `done`, miss the change and then sleep
        // through the notification.
        std::lock_guard lock(mutex);
        done = true;
    }
    wake.notify_all();
    // The watchdog uses locals of this function by reference, so it must end before they do. After
    // the join `cut` can no longer change.
    watchdog.join();

    // Kept for exchanges that were cut as well: it tells what the server answered before the cut,
    // or 0 if no headers came.
    response.status = status;
    // Once the watchdog shut the socket, a body read to the end of the connection only looks
    // whole: nothing it cut counts as an answer.
    switch (cut.load()) {
        case Cut::None:
            if (!sent) {
                response.error = httplib::to_string(error);
                return response;
            }
            response.connected = true;
            response.status = answer.status;
            response.body = std::move(body);
            return response;
        // The handler's refusal makes `send` report failure, but here it is the result that was
        // asked for, so no error is set.
        case Cut::StatusOnly:
            response.connected = true;
            return response;
        case Cut::Deadline:
            response.error = fmt::format("no whole answer within {} s", deadlineSec);
            return response;
        case Cut::Stopped:
            response.error = "stopped before the answer came";
            return response;
        case Cut::TooLong:
            response.error =
                fmt::format("the answer is longer than {} bytes", request.maxBodyBytes);
            return response;
        case Cut::Encoding:
            response.error = "the answer came in an encoding that was not asked for";
            return response;
    }
    return response;
}

}  // namespace islands
