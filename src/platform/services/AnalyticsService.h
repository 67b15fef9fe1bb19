#pragma once

#include "platform/net/HttpClient.h"
#include "platform/services/AnalyticsQueue.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <stop_token>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace islands {

class Engine;

/// The analytics service (an engine service): custom events with named parameters go to
/// a durable local queue, and from there in batches, as JSON over HTTP(S), to a collector.
/// Nothing leaves the machine unless a collector address is configured and the player's
/// stored consent ("AnalyticsConsent" = 1) is given. A failed delivery is retried with a
/// doubling delay; the queue keeps at most its capacity, dropping the oldest first. Sends
/// run on a worker thread; the queue and every result are handled on the main thread. The
/// collector is https, or plain http only to this machine: the events are the player's. An
/// exchange reads the collector's status and no body, and has a deadline for the whole of it.
class AnalyticsService {
public:
    static constexpr const char* ConsentKey = "AnalyticsConsent";

    struct Config {
        std::filesystem::path queuePath;  // empty: in memory
        std::string collectorUrl;         // empty: no network
        std::size_t capacity = 10000;
        std::size_t batchSize = 50;
        double firstRetrySec = 1.0;
        double longestRetrySec = 300.0;
        double sendDeadlineSec = 10.0;
        /// The longest the end of a run waits on the collector; what is unsent stays queued.
        double exitWaitSec = 1.0;
    };
    using Value = std::variant<int, std::string>;
    using Parameters = std::vector<std::pair<std::string, Value>>;

    explicit AnalyticsService(Engine& engine);
    /// Delivers what it can before the run ends, within `exitWaitSec`: waits for a send under
    /// way, then makes one last attempt unless the collector is backing off. A send still
    /// going when the time is up is stopped. What stays queued goes next run.
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    /// Before Initialize; a later call is ignored (logged). A collector address that may not
    /// carry the events is refused (logged) and nothing is sent.
    void Configure(Config config);
    const Config& GetConfig() const { return _config; }

    /// Opens the queue. True once ready; calling again does nothing.
    bool Initialize();
    bool IsInitialized() const { return _queue != nullptr; }
    /// Whether the consents the service needs are given (the stored setting). The answer is
    /// the setting as it is now; false when the service is not initialised.
    bool CheckForRequiredConsents() const;
    void SetConsent(bool given);

    /// Queues the event (at once, durably). Ignored, and logged, before Initialize.
    void CustomEvent(const std::string& name, const Parameters& parameters = {});
    /// Asks for the queue to be sent now, as far as consent, the address and the retry
    /// delay allow.
    void Flush();

    std::size_t QueuedCount() const { return _queue ? _queue->Count() : 0; }
    std::size_t DeliveredCount() const { return _delivered; }
    /// A batch is on its way and its answer not yet in (tests wait for it between frames).
    bool IsSending() const {
        return _inFlight.valid() &&
               _inFlight.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    }
    AnalyticsQueue* Queue() { return _queue.get(); }

    /// The queue file beside a settings file ("save.db" → "save.analytics.db"); empty
    /// for an in-memory save.
    static std::filesystem::path QueuePathBeside(const std::filesystem::path& settingsFile);

private:
    void Tick(float unscaledDeltaTime);
    bool CanSend() const;
    void StartSend();
    void FinishSend(const HttpResponse& response);
    /// Waits for the send under way until `until`, stopping it then; handles its result.
    void FinishSendBy(std::chrono::steady_clock::time_point until);

    Engine* _engine;
    Config _config;
    std::unique_ptr<AnalyticsQueue> _queue;
    bool _wanted = false;
    double _now = 0.0;  // unscaled seconds this run
    double _retryAt = 0.0;
    double _retryDelay = 0.0;
    std::future<HttpResponse> _inFlight;
    std::stop_source _stopInFlight;
    std::vector<std::int64_t> _inFlightIds;
    std::size_t _delivered = 0;
};

}  // namespace islands
