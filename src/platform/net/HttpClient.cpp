#include "platform/net/HttpClient.h"

#include <httplib.h>

#include <filesystem>

namespace islands {

namespace {

// Where Debian keeps the trusted roots (ca-certificates).
constexpr const char* SystemCertificates = "/etc/ssl/certs/ca-certificates.crt";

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
    if (target[0] == '#') target = "/";
    if (const std::size_t fragment = target.find('#'); fragment != std::string::npos)
        target.resize(fragment);
    if (target[0] == '?') target = "/" + target;
    return true;
}

HttpResponse HttpClient::Send(const HttpRequest& request) {
    HttpResponse response;
    std::string origin, target;
    if (!SplitUrl(request.url, origin, target)) {
        response.error = "not an http or https address";
        return response;
    }
    httplib::Client client(origin);
    if (!client.is_valid()) {
        response.error = "cannot make a client for this address";
        return response;
    }
    const auto [connectSec, connectMicros] = SecondsAndMicros(request.connectTimeoutSec);
    const auto [readSec, readMicros] = SecondsAndMicros(request.readTimeoutSec);
    client.set_connection_timeout(connectSec, connectMicros);
    client.set_read_timeout(readSec, readMicros);
    client.set_write_timeout(readSec, readMicros);
    client.set_follow_location(false);
    client.enable_server_certificate_verification(true);
    if (std::filesystem::exists(SystemCertificates)) client.set_ca_cert_path(SystemCertificates);

    httplib::Headers headers;
    for (const auto& [name, value] : request.headers) headers.emplace(name, value);

    if (request.method != "GET" && request.method != "POST") {
        response.error = "unsupported method " + request.method;
        return response;
    }
    httplib::Result result =
        request.method == "GET"
            ? client.Get(target, headers)
            : client.Post(target, headers, request.body,
                          request.contentType.empty() ? "application/octet-stream"
                                                      : request.contentType.c_str());
    if (!result) {
        response.error = httplib::to_string(result.error());
        return response;
    }
    response.connected = true;
    response.status = result->status;
    response.body = result->body;
    return response;
}

}  // namespace islands
