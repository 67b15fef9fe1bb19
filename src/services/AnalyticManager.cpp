/*
 * Turns moments of play into named analytics events with at most one parameter. The static Send
 * functions look up the registered manager and pass their value to ReportEvent, whose overloads
 * ask the service to initialize, queue the event and flush it. Kill counts arrive by a
 * subscription made in Awake instead, and only chosen steps go on from there. Start adds the level
 * event with index -1 on the first start.
 */
#include "services/AnalyticManager.h"

#include "core/PlayerData.h"
#include "platform/base/Log.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/services/AnalyticsService.h"

#include <algorithm>

namespace islands {

void AnalyticManager::Awake() {
    // A copy that fails to register returns before it is kept across scenes or subscribed to
    // kills.
    if (!RegisterOrLeave()) return;
    GetEngine().DontDestroyOnLoad(GetObject());
    // For the whole run: the counter is kept by the progress store, which knows nothing of
    // what is reported.
    PlayerData::EnemyKilledEvent().Subscribe(LifeToken(), [this](int killCount) {
        // Checked at each call as well, so a manager that is no longer the registered one reports
        // nothing.
        if (IsInstance()) OnEnemyKilled(killCount);
    });
}

void AnalyticManager::Start() {
    // Only the registered manager may go on, or a copy could send the first-start event too.
    if (!IsInstance()) return;
    AnalyticsService& service = GetEngine().Service<AnalyticsService>();
    // On failure the first-start flag stays as it is, so a later run can still send the event.
    if (!service.Initialize()) {
        Log::Error("Analytics: the service did not start; the first-start event is not sent");
        return;
    }
    _started = true;
    // Only worth saying when there is somewhere to send to.
    if (!service.GetConfig().collectorUrl.empty() && !service.CheckForRequiredConsents())
        Log::Info("Analytics: no consent to send (setting AnalyticsConsent); events stay here");
    if (PlayerData::IsFirstStart()) {
        // Queued before the flag is cleared: a run stopped between the two sends the event
        // again rather than never.
        ReportLevelProgressFunnel(-1);
        SettingsStore::Batch started(Engine::Current().GetSettings(), "story flag");
        PlayerData::SetIsFirstStart(false);
    }
}

void AnalyticManager::ReportEvent(const std::string& eventName, const std::string& paramName,
                                  int paramValue) {
    AnalyticsService& service = GetEngine().Service<AnalyticsService>();
    // Asked for on each report because an event, such as a kill, can arrive before Start has run.
    service.Initialize();
    service.CustomEvent(eventName, {{paramName, paramValue}});
    service.Flush();
}

void AnalyticManager::ReportEvent(const std::string& eventName, const std::string& paramName,
                                  const std::string& paramValue) {
    AnalyticsService& service = GetEngine().Service<AnalyticsService>();
    service.Initialize();
    service.CustomEvent(eventName, {{paramName, paramValue}});
    service.Flush();
}

void AnalyticManager::ReportEvent(const std::string& eventName) {
    AnalyticsService& service = GetEngine().Service<AnalyticsService>();
    service.Initialize();
    service.CustomEvent(eventName);
    service.Flush();
}

// Start and SendLevelComplete share this one event and are told apart by the index: -1 marks the
// first start, another value the level completed.
void AnalyticManager::ReportLevelProgressFunnel(int levelIndex) {
    ReportEvent("LevelComplete", "Level", levelIndex);
}

void AnalyticManager::OnEnemyKilled(int killCount) {
    // Only exact matches count: 10 is reported, 11 to 19 are not, and nothing goes out above 100.
    // A count that jumped from 9 to 11 would leave step 10 unreported.
    if (std::find(KillSteps.begin(), KillSteps.end(), killCount) != KillSteps.end())
        ReportEvent("EnemyKilled", "Index", killCount);
}

void AnalyticManager::SendLevelComplete(int levelIndex) {
    if (AnalyticManager* self = Instance()) self->ReportLevelProgressFunnel(levelIndex);
}

void AnalyticManager::SendPlayerDeath(const std::string& source) {
    if (AnalyticManager* self = Instance()) self->ReportEvent("PlayerDeath", "Source", source);
}

void AnalyticManager::SendShopOpened(int level) {
    if (AnalyticManager* self = Instance()) self->ReportEvent("ShopOpened", "Level", level);
}

void AnalyticManager::SendShopItemBought(const std::string& item) {
    if (AnalyticManager* self = Instance()) self->ReportEvent("ShopItemBought", "Shop_Item", item);
}

void AnalyticManager::SendRewardedAd(const std::string& source) {
    if (AnalyticManager* self = Instance()) self->ReportEvent("RewardedAD", "Source", source);
}

void AnalyticManager::SendStorytellerDialogueEnd(int storytellerIndex) {
    if (AnalyticManager* self = Instance())
        self->ReportEvent("StorytellerDialogueEnd", "Index", storytellerIndex);
}

ISLANDS_REGISTER_COMPONENT(AnalyticManager)

}  // namespace islands
