#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace islands::test {

/// An HTTP server on a free port of this machine, for one test: every request is recorded,
/// and `handler` answers (by default 200 with an empty body).
class LocalHttpServer {
public:
    struct Request {
        std::string method, path, body;
        httplib::Headers headers;
    };
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    explicit LocalHttpServer(Handler handler = {}) : _handler(std::move(handler)) {
        auto record = [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard<std::mutex> lock(_mutex);
                _requests.push_back({req.method, req.path, req.body, req.headers});
            }
            std::lock_guard<std::mutex> lock(_handlerMutex);
            if (_handler) _handler(req, res);
        };
        _server.Get(".*", record);
        _server.Post(".*", record);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        for (int i = 0; i < 200 && !_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~LocalHttpServer() {
        _server.stop();
        _thread.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return _port; }
    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    std::vector<Request> Requests() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _requests;
    }
    void SetHandler(Handler handler) {
        std::lock_guard<std::mutex> lock(_handlerMutex);
        _handler = std::move(handler);
    }

private:
    httplib::Server _server;
    Handler _handler;
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::mutex _handlerMutex;
    std::vector<Request> _requests;
};

/// A server on this machine that answers every connection with `head` at once and then one
/// more byte of `drip` every `interval`, for ever: a server too slow to ever finish. It
/// notices a client that went away at its next byte and takes the next connection.
class TrickleServer {
public:
    TrickleServer(std::string head, std::string drip, std::chrono::milliseconds interval)
        : _head(std::move(head)), _drip(std::move(drip)), _interval(interval) {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(_listen, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
        ::listen(_listen, 8);
        _thread = std::thread([this] { Serve(); });
    }
    ~TrickleServer() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        ::shutdown(_listen, SHUT_RDWR);
        _thread.join();
        ::close(_listen);
    }
    TrickleServer(const TrickleServer&) = delete;
    TrickleServer& operator=(const TrickleServer&) = delete;

    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    /// Connections taken so far.
    int Connections() const { return _connections.load(); }

private:
    void Serve() {
        for (;;) {
            const int client = ::accept(_listen, nullptr, nullptr);
            if (client < 0) return;
            ++_connections;
            char request[4096];
            (void)::recv(client, request, sizeof request, 0);
            bool open = ::send(client, _head.data(), _head.size(), MSG_NOSIGNAL) >= 0;
            for (std::size_t i = 0; open; ++i) {
                std::unique_lock<std::mutex> lock(_mutex);
                if (_wake.wait_for(lock, _interval, [this] { return _stopping; })) break;
                lock.unlock();
                open = ::send(client, &_drip[i % _drip.size()], 1, MSG_NOSIGNAL) == 1;
            }
            ::close(client);
            std::lock_guard<std::mutex> lock(_mutex);
            if (_stopping) return;
        }
    }

    std::string _head, _drip;
    std::chrono::milliseconds _interval;
    int _listen = -1;
    int _port = 0;
    std::atomic<int> _connections{0};
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
};

/// An answer whose headers never end: no client gets past them to a status.
inline TrickleServer TrickleBeforeTheStatus() {
    return TrickleServer("HTTP/1.1 200 OK\r\nX-Slow: ", "a", std::chrono::milliseconds(200));
}

/// A port on this machine where nothing listens (it was free a moment ago).
inline int ClosedPort() {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(sock);
    return port;
}

}  // namespace islands::test
