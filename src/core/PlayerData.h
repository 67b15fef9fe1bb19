#pragma once

#include "platform/core/Event.h"

namespace islands {

/// The player's overall progress, kept only in the stored settings: every read goes there and
/// every write is stored and saved at once, then announced.
class PlayerData {
public:
    /// The stored level, clamped into the island's range (0 to the level after its last
    /// chunk, once the chunks have told it): a save that says otherwise must not leave every
    /// chunk waiting below.
    static int Level();
    /// The highest level the island has (its last chunk's level + 1); levels above read as it.
    static void ExtendLevelRange(int highest);
    /// Stores, saves, then raises LevelChangedEvent with the value (also when unchanged).
    static void SetLevel(int value);
    static float SenseRatio();
    /// Clamped to 0.33 … 3.
    static void SetSenseRatio(float value);
    static bool IsFirstStart();
    static void SetIsFirstStart(bool value);
    static bool IsWiped();
    static void SetIsWiped(bool value);
    static int GuideIndex();
    static void SetGuideIndex(int value);
    static bool IsPowerupBeamActive();
    static void SetIsPowerupBeamActive(bool value);
    static int PowerupBeamCount();
    /// A negative count is stored as 0; raises PowerupBeamCountChangedEvent.
    static void SetPowerupBeamCount(int value);
    static int EnemyKilled();
    /// Stores, saves, then raises EnemyKilledEvent with the new count.
    static void SetEnemyKilled(int value);

    /// Erases every stored setting, of every part of the game.
    static void DeleteAll();

    static Event<int>& LevelChangedEvent();
    /// The kill counter changed (the new count); analytics reports its milestones.
    static Event<int>& EnemyKilledEvent();
    static Subscription SubscribePowerupBeamCountChanged(Event<>::Handler handler);
    static Subscription SubscribePowerupBeamCountChanged(std::weak_ptr<const void> owner,
                                                         Event<>::Handler handler);
    static void UnsubscribePowerupBeamCountChanged(Subscription id);

    static constexpr float MinSenseRatio = 0.33f;
    static constexpr float MaxSenseRatio = 3.0f;
};

}  // namespace islands
