/*
 * Checks how health takes damage, healing and revival, and which events each of them raises. The
 * fixture subscribes to both events of one fresh component and records them in order, so a test
 * can compare the full history and not just the final number. The last test loads a maximum from a
 * scene instead.
 */
#include "platform/fps/CharacterHealth.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace islands {
namespace {

using test::TestWorld;
using ::testing::ElementsAre;

// The defaulted comparison lets the matchers compare whole records; the floats must match exactly
// and the source must be the same object.
struct Change {
    float from;
    float to;
    bool critical;
    Object* source;
    bool operator==(const Change&) const = default;
};

class CharacterHealthTest : public ::testing::Test {
protected:
    void SetUp() override {
        health = w.Create("Player")->AddComponent<CharacterHealth>();
        // Both subscriptions are made before a test touches the health, so the recorded lists
        // start with its first change.
        health->HealthChangedEvent.Subscribe(
            [this](float from, float to, bool critical, Object* source) {
                changes.push_back({from, to, critical, source});
            });
        health->AliveChangedEvent.Subscribe([this](bool alive) { alive_.push_back(alive); });
    }
    TestWorld w;
    CharacterHealth* health = nullptr;
    std::vector<Change> changes;
    std::vector<bool> alive_;
};

TEST_F(CharacterHealthTest, DamageReportsEveryChangeAndStopsAtZero) {
    Object* enemy = w.Create("Enemy");
    health->AddDamage(30.0f, true, enemy);
    // Zero damage is valid: it is reported as a change from 70 to 70, unlike negative damage,
    // which raises no event.
    health->AddDamage(0.0f);
    // The overkill is cut off, so the event reports 70 to 0, the health really lost, and not the
    // 500 asked for.
    health->AddDamage(500.0f);
    EXPECT_THAT(changes, ElementsAre(Change{100, 70, true, enemy}, Change{70, 70, false, nullptr},
                                     Change{70, 0, false, nullptr}));
    EXPECT_EQ(health->CurrentHealth(), 0.0f);
    EXPECT_FALSE(health->IsAlive());
    EXPECT_THAT(alive_, ElementsAre(false));
}

TEST_F(CharacterHealthTest, InfiniteDamageKillsOnceAndTheDeadTakeNothingMore) {
    health->AddDamage(std::numeric_limits<float>::infinity());
    health->AddDamage(10.0f);
    health->AddDamage(std::numeric_limits<float>::infinity());
    // Healing does not bring back the dead; that takes Revive. Neither this call nor the two
    // before it may add an event.
    health->AddHealth(50.0f);
    EXPECT_THAT(changes, ElementsAre(Change{100, 0, false, nullptr}));
    EXPECT_THAT(alive_, ElementsAre(false));
    EXPECT_EQ(health->CurrentHealth(), 0.0f);
}

TEST_F(CharacterHealthTest, HealingStopsAtTheMaximum) {
    health->AddDamage(60.0f);
    health->AddHealth(100.0f);
    EXPECT_EQ(health->CurrentHealth(), 100.0f);
    // 100 - 60 leaves 40, and healing by 100 stops at the maximum, so the event says 40 to 100 and
    // not 140.
    EXPECT_EQ(changes.back(), (Change{40, 100, false, nullptr}));
    EXPECT_TRUE(alive_.empty());
}

TEST_F(CharacterHealthTest, ReviveRestoresFullHealthAndReportsComingBackOnce) {
    health->AddDamage(std::numeric_limits<float>::infinity());
    health->Revive();
    EXPECT_TRUE(health->IsAlive());
    EXPECT_EQ(health->CurrentHealth(), 100.0f);
    EXPECT_EQ(changes.back(), (Change{0, 100, false, nullptr}));
    // The health drops to 90 so that the second Revive has something to heal; it must not report a
    // second return to life.
    health->AddDamage(10.0f);
    health->Revive();  // already alive: healed, but no second revival
    EXPECT_THAT(alive_, ElementsAre(false, true));
    EXPECT_EQ(health->CurrentHealth(), 100.0f);
}

TEST_F(CharacterHealthTest, NegativeOrNanDamageIsLoggedAndSkipped) {
    health->AddDamage(-5.0f);
    // NaN fails every ordered comparison, so a plain test for damage below zero would let it
    // through.
    health->AddDamage(std::numeric_limits<float>::quiet_NaN());
    health->AddHealth(-5.0f);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(health->CurrentHealth(), 100.0f);
    EXPECT_TRUE(Log::Contains("damage must be 0 or more"));
    EXPECT_TRUE(Log::Contains("healing must be 0 or more"));
}

TEST(CharacterHealth, MaximumHealthIsAuthored) {
    TestWorld w;
    w.File(
        "scenes/S.json",
        R"({"objects": [{"name": "Boss", "components": [{"type": "CharacterHealth", "_maxHealth": 250}]}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("S"));
    auto* health = w.Find<CharacterHealth>("Boss");
    EXPECT_EQ(health->MaxHealth(), 250.0f);
    // Current health starts at the authored maximum, not at the 100 that the other tests see.
    EXPECT_EQ(health->CurrentHealth(), 250.0f);
}

}  // namespace
}  // namespace islands
