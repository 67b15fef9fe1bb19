/*
 * Reads and writes the player's progress through the engine's settings store and announces changes
 * of level, beam count and kills. Setters store and save first and raise their event last, so a
 * handler that reads back finds the new value in the store. Only the events and the highest known
 * level are held in memory; the latter limits what Level returns without altering the stored
 * number.
 */
#include "core/PlayerData.h"

#include "platform/core/Engine.h"
#include "platform/core/PerRun.h"

#include <algorithm>

namespace islands {
namespace {

struct PlayerDataEvents {
    Event<int> levelChanged;
    Event<> powerupBeamCountChanged;
    Event<int> enemyKilled;
    int highestLevel = -1;  // unknown until a chunk wakes
};
PerRun<PlayerDataEvents> g_playerDataEvents;

// The second argument is the answer for a key that was not stored, which is how a fresh game
// counts as a first start but not as wiped.
bool GetBool(const char* key, bool absent) {
    return Engine::Current().GetSettings().GetBool(key, absent);
}

void SetInt(const char* key, int value) {
    SettingsStore& settings = Engine::Current().GetSettings();
    settings.SetInt(key, value);
    settings.Save();
}

void SetBool(const char* key, bool value) {
    SettingsStore& settings = Engine::Current().GetSettings();
    settings.SetBool(key, value);
    settings.Save();
}

}  // namespace

int PlayerData::Level() {
    const int stored = std::max(0, Engine::Current().GetSettings().GetInt("Level", 0));
    const int highest = g_playerDataEvents.Get().highestLevel;
    // With a highest level of 5, a stored 9 reads as 5 and a stored -2 as 0. While the highest is
    // still -1, only the lower bound applies.
    return highest >= 0 ? std::min(stored, highest) : stored;
}

void PlayerData::ExtendLevelRange(int highest) {
    int& known = g_playerDataEvents.Get().highestLevel;
    // Only ever grows, so chunks may report their levels in any order.
    known = std::max(known, highest);
}

void PlayerData::SetLevel(int value) {
    SetInt("Level", value);
    // Handlers receive the value as passed in, not clamped to the range that Level applies.
    g_playerDataEvents.Get().levelChanged.Raise(value);
}

float PlayerData::SenseRatio() {
    // NaN, or a value stored by hand that no slider gives: the look must still turn.
    return Engine::Current().GetSettings().GetFloatInRange("SenseRatio", MinSenseRatio,
                                                           MaxSenseRatio, 1.0f);
}

void PlayerData::SetSenseRatio(float value) {
    SettingsStore& settings = Engine::Current().GetSettings();
    // Limits the value before it is stored: 5 becomes 3 and 0.1 becomes 0.33.
    settings.SetFloat("SenseRatio", std::clamp(value, MinSenseRatio, MaxSenseRatio));
    settings.Save("setting");
}

bool PlayerData::IsFirstStart() {
    return GetBool("IsFirstStart", true);
}
void PlayerData::SetIsFirstStart(bool value) {
    SetBool("IsFirstStart", value);
}
bool PlayerData::IsWiped() {
    return GetBool("IsWiped", false);
}
void PlayerData::SetIsWiped(bool value) {
    SetBool("IsWiped", value);
}
int PlayerData::GuideIndex() {
    return Engine::Current().GetSettings().GetInt("GuideIndex", 0);
}
void PlayerData::SetGuideIndex(int value) {
    SetInt("GuideIndex", value);
}
bool PlayerData::IsPowerupBeamActive() {
    return GetBool("IsPowerupBeamActive", false);
}
void PlayerData::SetIsPowerupBeamActive(bool value) {
    SetBool("IsPowerupBeamActive", value);
}
int PlayerData::PowerupBeamCount() {
    return Engine::Current().GetSettings().GetInt("PowerupBeamCount", 0);
}

void PlayerData::SetPowerupBeamCount(int value) {
    SetInt("PowerupBeamCount", std::max(0, value));
    // Carries no count; handlers read PowerupBeamCount for it.
    g_playerDataEvents.Get().powerupBeamCountChanged.Raise();
}

int PlayerData::EnemyKilled() {
    return Engine::Current().GetSettings().GetInt("EnemyKilled", 0);
}

void PlayerData::SetEnemyKilled(int value) {
    SetInt("EnemyKilled", value);
    g_playerDataEvents.Get().enemyKilled.Raise(value);
}

void PlayerData::DeleteAll() {
    SettingsStore& settings = Engine::Current().GetSettings();
    // Raises none of the events here and leaves the highest known level in place, so whoever shows
    // progress must be told separately.
    settings.DeleteAll();
    settings.Save("reset");
}

Event<int>& PlayerData::LevelChangedEvent() {
    return g_playerDataEvents.Get().levelChanged;
}

Event<int>& PlayerData::EnemyKilledEvent() {
    return g_playerDataEvents.Get().enemyKilled;
}

Subscription PlayerData::SubscribePowerupBeamCountChanged(Event<>::Handler handler) {
    return g_playerDataEvents.Get().powerupBeamCountChanged.Subscribe(std::move(handler));
}

Subscription PlayerData::SubscribePowerupBeamCountChanged(std::weak_ptr<const void> owner,
                                                          Event<>::Handler handler) {
    return g_playerDataEvents.Get().powerupBeamCountChanged.Subscribe(std::move(owner),
                                                                      std::move(handler));
}

void PlayerData::UnsubscribePowerupBeamCountChanged(Subscription id) {
    // Takes the id that either subscribe overload returned.
    g_playerDataEvents.Get().powerupBeamCountChanged.Unsubscribe(id);
}

}  // namespace islands
