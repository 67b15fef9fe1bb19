#pragma once

#include "platform/core/SceneService.h"

#include <array>
#include <string>

namespace islands {

/// Sends the game's custom events to the analytics service (which queues them durably and
/// delivers them when allowed). Lives for the whole run; a copy that arrives with a later
/// scene destroys itself. The static Send... helpers are the one place each event's name
/// and parameter are spelt; they do nothing while there is no manager.
class AnalyticManager final : public SceneService<AnalyticManager> {
public:
    void Awake() override;
    void Start() override;

    void ReportEvent(const std::string& eventName, const std::string& paramName, int paramValue);
    void ReportEvent(const std::string& eventName, const std::string& paramName,
                     const std::string& paramValue);
    void ReportEvent(const std::string& eventName);
    void ReportLevelProgressFunnel(int levelIndex);
    void OnEnemyKilled(int killCount);

    /// The level just completed (the level before it rises), or -1 on the first start.
    static void SendLevelComplete(int levelIndex);
    /// The stored kill count, each time it is written.
    /// A death and its cause ("FallOut").
    static void SendPlayerDeath(const std::string& source);
    /// The shop opened, with the player's level.
    static void SendShopOpened(int level);
    /// "FirstAidKit", or an upgradable item and the rank just reached ("Vacuum_0").
    static void SendShopItemBought(const std::string& item);
    /// A rewarded ad asked for, by where ("PowerBeamButton").
    static void SendRewardedAd(const std::string& source);
    /// A storyteller's dialogue ended.
    static void SendStorytellerDialogueEnd(int storytellerIndex);

    static constexpr std::array<int, 9> KillSteps{1, 2, 4, 10, 20, 30, 50, 70, 100};

private:
    bool _started = false;
};

}  // namespace islands
