/*
 * Moves events from the local queue to the collector, one batch at a time. Initialize and Flush
 * only set _wanted; Tick turns that into a send once consent, address, queue and retry time allow
 * it. StartSend gives a worker its own request, and FinishSend, back on the main thread, removes
 * the batch or sets the next retry. No second send starts before the first is finished, so
 * _inFlightIds belongs to the one under way. Configure has to come before Initialize, which
 * creates the queue.
 */
#include "platform/services/AnalyticsService.h"

#include "platform/base/Log.h"
#include "platform/core/Engine.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

namespace islands {

namespace {

// Milliseconds are split off first because strftime has no field for them: 1500 ms after the epoch
// gives 1970-01-01T00:00:01.500Z.
std::string TimeText(Clock::TimePoint t) {
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return fmt::format("{}.{:03}Z", text, static_cast<int>(ms % 1000));
}

}  // namespace

AnalyticsService::AnalyticsService(Engine& engine) : _engine(&engine) {
    engine.AddFrameHook([this](float, float unscaled) { Tick(unscaled); });
}

AnalyticsService::~AnalyticsService() {
    // A collector that answers slowly must not hold the quitting game, nor its save.
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(std::max(0.0, _config.exitWaitSec)));
    FinishSendBy(until);
    // Both waits share the one deadline. If the send just finished has failed, FinishSend has
    // moved _retryAt beyond _now by the retry delay, and no last attempt is made.
    if (_wanted && CanSend() && _now >= _retryAt && std::chrono::steady_clock::now() < until) {
        StartSend();
        FinishSendBy(until);
    }
}

void AnalyticsService::FinishSendBy(std::chrono::steady_clock::time_point until) {
    if (!_inFlight.valid()) return;
    if (_inFlight.wait_until(until) != std::future_status::ready) {
        // This only asks the worker to stop; get() below still blocks until Send returns. If a
        // good answer arrived after all, its batch is removed as usual.
        _stopInFlight.request_stop();
        Log::Info("Analytics: the run ends before the collector answered; {} events stay queued",
                  _inFlightIds.size());
    }
    FinishSend(_inFlight.get());
}

std::filesystem::path AnalyticsService::QueuePathBeside(const std::filesystem::path& settingsFile) {
    if (settingsFile.empty()) return {};
    std::filesystem::path queue = settingsFile;
    queue.replace_filename(settingsFile.stem().string() + ".analytics.db");
    return queue;
}

void AnalyticsService::Configure(Config config) {
    if (_queue) {
        Log::Error("Analytics: configured after start; the new settings are ignored");
        return;
    }
    _config = std::move(config);
    if (!_config.collectorUrl.empty() && !HttpClient::IsPrivateSafe(_config.collectorUrl)) {
        Log::Error(
            "Analytics: the collector address must be https (plain http only to this machine); "
            "events stay queued here");
        // CanSend takes an empty address as no network, so events are still stored but no send
        // starts.
        _config.collectorUrl.clear();
    }
}

bool AnalyticsService::Initialize() {
    if (!_queue) _queue = std::make_unique<AnalyticsQueue>(_config.queuePath, _config.capacity);
    // Events queued by an earlier run go out as soon as they may.
    if (_queue->Count() > 0) _wanted = true;
    return true;
}

bool AnalyticsService::CheckForRequiredConsents() const {
    return _queue && _engine->GetSettings().GetBool(ConsentKey);
}

void AnalyticsService::SetConsent(bool given) {
    SettingsStore& settings = _engine->GetSettings();
    settings.SetBool(ConsentKey, given);
    // Written at once under a named action, unless a settings batch is open; then it goes out with
    // that batch.
    settings.Save("setting");
}

void AnalyticsService::CustomEvent(const std::string& name, const Parameters& parameters) {
    if (!_queue) {
        Log::Error("Analytics: event {} before the service was initialised", name);
        return;
    }
    // Integers become JSON numbers and strings become JSON strings. A key given twice keeps its
    // last value.
    nlohmann::json params = nlohmann::json::object();
    for (const auto& [key, value] : parameters)
        std::visit([&](const auto& v) { params[key] = v; }, value);
    // With the replace handler, invalid UTF-8 turns into replacement characters; the default
    // handler would throw out of dump.
    _queue->Push(name, params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                 TimeText(_engine->GetClock().Now()));
}

void AnalyticsService::Flush() {
    _wanted = true;
}

bool AnalyticsService::CanSend() const {
    return _queue && !_config.collectorUrl.empty() && CheckForRequiredConsents() &&
           _queue->Count() > 0;
}

void AnalyticsService::Tick(float unscaledDeltaTime) {
    _now += unscaledDeltaTime;
    if (_inFlight.valid()) {
        // A zero wait only asks whether the answer is in, so a slow collector does not hold the
        // frame.
        if (_inFlight.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
        // get() leaves the future invalid, which frees the place for another send. After a success
        // the test below can start the next batch in this same Tick.
        FinishSend(_inFlight.get());
    }
    // _wanted stays set while a condition fails, so a Flush made before consent takes effect once
    // consent is given. CanSend comes last because it queries the database.
    if (_wanted && _now >= _retryAt && CanSend()) StartSend();
}

void AnalyticsService::StartSend() {
    const std::vector<AnalyticsQueue::Event> events =
        _queue->Oldest(std::max<std::size_t>(1, _config.batchSize));
    // CanSend has counted rows, so this is reached when reading them fails. Clearing _wanted ends
    // the attempts until something asks again.
    if (events.empty()) {
        _wanted = false;
        return;
    }
    std::string body = "{\"events\":[";
    _inFlightIds.clear();
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (i) body += ',';
        body += events[i].json;
        _inFlightIds.push_back(events[i].id);
    }
    body += "]}";
    HttpRequest request;
    request.method = "POST";
    request.url = _config.collectorUrl;
    request.body = std::move(body);
    request.contentType = "application/json";
    request.connectTimeoutSec = 3.0;
    request.readTimeoutSec = 5.0;
    request.deadlineSec = _config.sendDeadlineSec;
    // The status says whether the batch was taken; a body is never needed.
    request.maxBodyBytes = 0;
    // A stop source that was once asked to stop stays that way, so each send gets a new one.
    _stopInFlight = std::stop_source();
    // The lambda owns the request and the token and captures no this, so the worker touches
    // neither the queue nor any other member.
    _inFlight = std::async(std::launch::async,
                           [request = std::move(request), stop = _stopInFlight.get_token()] {
                               return HttpClient::Send(request, stop);
                           });
}

void AnalyticsService::FinishSend(const HttpResponse& response) {
    if (response.Ok()) {
        // Removal goes by id, so events pushed during the send stay in the queue.
        _queue->Remove(_inFlightIds);
        _delivered += _inFlightIds.size();
        _retryDelay = 0.0;
        _retryAt = _now;
        // More than one batch waiting: the next goes at the next frame.
        _wanted = _queue->Count() > 0;
    } else {
        // With the defaults the delays run 1, 2, 4 and so on up to 256 s; the next doubling, 512,
        // is cut to 300.
        _retryDelay = _retryDelay <= 0.0 ? _config.firstRetrySec
                                         : std::min(_retryDelay * 2.0, _config.longestRetrySec);
        _retryAt = _now + _retryDelay;
        // Logs the first failure and those at the longest delay; the steps in between stay quiet.
        if (_retryDelay == _config.firstRetrySec || _retryDelay >= _config.longestRetrySec)
            Log::Warning(
                "Analytics: collector did not take the batch ({}); retrying in {} s",
                response.connected ? "HTTP " + std::to_string(response.status) : response.error,
                _retryDelay);
    }
    _inFlightIds.clear();
}

}  // namespace islands
