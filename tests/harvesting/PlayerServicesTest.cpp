/*
 * Checks the player's first-aid, inventory and sound services in a loaded game scene. The tests
 * get their controllers through MyCharacter::Instance() and change health through the local
 * FpsCharacter, then read the outcome from the health value, the settings store and the count of
 * sounds played. Frames are run between an action and the check of its sound.
 */
#include "harvesting/CharacterSoundController.h"
#include "harvesting/FirstAidKitController.h"
#include "harvesting/MyCharacter.h"
#include "inventory/InventoryHandler.h"
#include "inventory/InventoryItemData.h"
#include "inventory/InventoryManager.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/FpsCharacter.h"
#include "support/GameScene.h"

namespace islands {
namespace {

using PlayerServices = test::GameScene;

CharacterHealth& Health() {
    return *FpsCharacter::LocalPlayer()->Health();
}

TEST_F(PlayerServices, TheCharacterIsReachableWithItsServices) {
    MyCharacter* c = MyCharacter::Instance();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->Sound(), nullptr);
    EXPECT_NE(c->Aid(), nullptr);
    EXPECT_NE(c->Powerups(), nullptr);
    EXPECT_FALSE(c->IsFallOut());
}

TEST_F(PlayerServices, AKitHealsToFullAndIsStoredAtOnce) {
    FirstAidKitController* aid = MyCharacter::Instance()->Aid();
    aid->AddAids(1);
    Health().AddDamage(60.0f);
    ASSERT_FLOAT_EQ(Health().CurrentHealth(), 40.0f);
    // Lets the frame of the hit pass first, so that the count taken next is a baseline for what
    // UseAid() plays.
    w.Frames(1);
    const int playedBefore = w.TimesPlayed("AidUse");
    aid->UseAid();
    w.Frames(1);
    EXPECT_FLOAT_EQ(Health().CurrentHealth(), 100.0f);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store.GetInt("InventoryItemAmount_AidKit", -1), 0);
    EXPECT_EQ(w.TimesPlayed("AidUse"), playedBefore + 1);

    aid->AddAids(1);
    aid->UseAid();  // full health: nothing
    EXPECT_EQ(store.GetInt("InventoryItemAmount_AidKit"), 1);
    Health().AddDamage(10.0f);
    // The kit kept at full health has to be taken away by hand to reach zero; health then stays at
    // 100 - 10 = 90.
    aid->AddAids(-1);
    aid->UseAid();  // no kit: nothing
    EXPECT_FLOAT_EQ(Health().CurrentHealth(), 90.0f);
}

TEST_F(PlayerServices, AddingKitsStopsAtTheCapacity) {
    MyCharacter::Instance()->Aid()->AddAids(5);
    EXPECT_EQ(InventoryManager::GetItemData(InventoryItem::AidKit)->Amount(), 2);
    EXPECT_EQ(store.GetInt("InventoryItemAmount_AidKit"), 2);
}

TEST_F(PlayerServices, HitsPlayAHitSoundButHealingDoesNot) {
    // Either of two clips may play for a hit, so their sum is compared: the damage of 0 and of 5
    // adds two, the healing adds none.
    const int before = w.TimesPlayed("PlayerGetHit1") + w.TimesPlayed("PlayerGetHit2");
    Health().AddDamage(0.0f);  // equal from and to counts as a hit
    w.Frames(1);
    Health().AddDamage(5.0f);
    w.Frames(1);
    Health().AddHealth(5.0f);
    w.Frames(1);
    EXPECT_EQ(w.TimesPlayed("PlayerGetHit1") + w.TimesPlayed("PlayerGetHit2"), before + 2);
}

TEST_F(PlayerServices, ReceiverAndFallCuesPlayTheirSounds) {
    CharacterSoundController* sound = MyCharacter::Instance()->Sound();
    sound->OnEnoughResourcesForReceiver();
    sound->OnFallOut();
    w.Frames(1);
    EXPECT_EQ(w.TimesPlayed("EnoughResources"), 1);
    EXPECT_EQ(w.TimesPlayed("FallOut"), 1);
}

}  // namespace
}  // namespace islands
