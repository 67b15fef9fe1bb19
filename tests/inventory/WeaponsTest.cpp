#include "inventory/AmmoInventoryHandler.h"
#include "inventory/InventoryItemData.h"
#include "inventory/InventoryManager.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/DamageHandler.h"
#include "platform/fps/Firearm.h"
#include "platform/fps/FirstPersonCamera.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/FpsInventory.h"
#include "platform/fps/FpsItem.h"
#include "platform/fps/InteractiveObject.h"
#include "platform/fps/SharedAmmoPool.h"
#include "platform/physics/BoxCollider.h"
#include "shop/UpgradeManager.h"
#include "support/ShopScene.h"

namespace islands {
namespace {

using Weapons = test::ShopScene;

FpsInventory& Hands() {
    return *FpsCharacter::LocalPlayer()->Inventory();
}

std::string SlotName(int slot) {
    FpsItem* item = Hands().SlotItem(slot);
    return item ? item->PrintableName() : "";
}

TEST_F(Weapons, OwnedWeaponsAreInTheHandsAtStartWithTheLastOneSelected) {
    Begin({{"UpgradeRank_Pistol", 0}, {"UpgradeRank_Shotgun", 2}});
    EXPECT_EQ(SlotName(0), "Vacuum");
    EXPECT_EQ(SlotName(1), "Pistol");
    EXPECT_EQ(SlotName(2), "Shotgun");
    EXPECT_EQ(Hands().SelectedSlot(), 2);
    EXPECT_FLOAT_EQ(Hands().SlotItem(2)->GetComponent<Firearm>()->Damage(), 6.0f);
}

TEST_F(Weapons, TheNumberKeysSwitchBetweenTheOwnedWeapons) {
    Begin({{"UpgradeRank_Pistol", 0}, {"UpgradeRank_Shotgun", 0}});
    for (const auto& [key, slot] : {std::pair{Key::Alpha1, 0}, std::pair{Key::Alpha2, 1},
                                    std::pair{Key::Alpha3, 2}, std::pair{Key::Alpha2, 1}}) {
        world->Tap(key);
        world->Frames(1);
        EXPECT_EQ(Hands().SelectedSlot(), slot);
        EXPECT_TRUE(Hands().SlotItem(slot)->GetObject().ActiveInHierarchy()) << "in hand";
    }
    EXPECT_FALSE(Hands().SlotItem(2)->GetObject().ActiveInHierarchy()) << "put away";
}

TEST_F(Weapons, AFirstRankHandsTheWeaponOverAndLaterRanksOnlyPowerIt) {
    Begin({{"Level", 10}});
    EXPECT_EQ(SlotName(2), "");
    UpgradeManager::AddUpgradeRank(ShopUpgradeItem::Shotgun);
    EXPECT_EQ(SlotName(2), "Shotgun");
    EXPECT_EQ(Hands().SelectedSlot(), 2);
    Hands().SelectSlot(0);
    UpgradeManager::AddUpgradeRank(ShopUpgradeItem::Shotgun);
    EXPECT_EQ(Hands().SelectedSlot(), 0) << "an upgrade does not take the weapon in hand";
    EXPECT_EQ(Hands().Items().size(), 3u) << "vacuum, shotgun and its shells; nothing twice";
}

TEST_F(Weapons, ARespawnPutsTheOwnedWeaponsBack) {
    Begin({{"UpgradeRank_Pistol", 1}});
    world->GetEngine().Destroy(&Hands().SlotItem(1)->GetObject());
    world->Frames(1);
    ASSERT_EQ(SlotName(1), "");
    FpsCharacter::LocalPlayer()->Health()->AddDamage(1000.0f);
    world->Seconds(3.0);
    ASSERT_TRUE(FpsCharacter::LocalPlayer()->IsAlive());
    EXPECT_EQ(SlotName(1), "Pistol");
}

TEST_F(Weapons, APickupGrantsItsWeaponOnceAndIsGoneForGood) {
    Begin({{"Level", 1}});
    const std::string path = "Island/Chunk1/View/PistolPickup";
    auto* pickup = world->Find<InteractiveObject>(path);
    ASSERT_NE(pickup, nullptr);
    ASSERT_TRUE(pickup->Use(*FpsCharacter::LocalPlayer()));
    world->Frames(1);
    EXPECT_EQ(Int("UpgradeRank_Pistol", -1), 0);
    EXPECT_EQ(SlotName(1), "Pistol");
    EXPECT_EQ(Hands().SelectedSlot(), 1);
    EXPECT_EQ(world->Find(path), nullptr);
    Restart();
    EXPECT_FALSE(world->Find(path)->ActiveSelf()) << "an owned weapon's pickup is not there again";
    EXPECT_EQ(Int("UpgradeRank_Pistol", -1), 0);
}

TEST_F(Weapons, APickupOfAMaxedWeaponChangesNothing) {
    Begin({{"Level", 3}});
    auto* pickup = world->Find<InteractiveObject>("Island/Chunk3/View/ShotgunPickup");
    ASSERT_NE(pickup, nullptr);
    Store().SetInt("UpgradeRank_Shotgun", 4);  // maxed while the pickup lay there
    Store().Save();
    const auto saves = Store().SaveCount();
    pickup->Use(*FpsCharacter::LocalPlayer());
    world->Frames(1);
    EXPECT_EQ(Int("UpgradeRank_Shotgun"), 4);
    EXPECT_EQ(Store().SaveCount(), saves);
    EXPECT_NE(world->Find("Island/Chunk3/View/ShotgunPickup"), nullptr);
}

// Adds up what it is dealt.
struct DamageTarget final : Component, DamageHandler {
    float total = 0.0f;
    void AddDamage(float amount, bool, Object*) override { total += amount; }
};

// A damage target straight ahead of the player's eyes, wide enough for every pellet.
struct Firing : test::ShopScene {
    DamageTarget* target = nullptr;

    void Aim() {
        FpsCharacter* player = FpsCharacter::LocalPlayer();
        player->Teleport({0, 0, -10}, glm::quat(1, 0, 0, 0));
        Object* o = world->Create("Target");
        o->GetTransform().SetPosition(player->Camera()->GetTransform().Position() +
                                      glm::vec3(0, 0, 3));
        o->AddComponent<BoxCollider>()->SetSize({3, 3, 0.2f});
        target = o->AddComponent<DamageTarget>();
        world->Frames(1);
    }
    float Taken() const { return target->total; }
    Firearm* Gun(int slot) {
        Hands().SelectSlot(slot);
        world->Frames(1);
        return Hands().SlotItem(slot)->GetComponent<Firearm>();
    }
};

TEST_F(Firing, EachRankDealsItsTablesDamagePerBulletAndPellet) {
    const int pistol[] = {15, 18, 21, 26, 35};
    const int shotgun[] = {3, 5, 6, 7, 8};
    for (int rank = 0; rank <= 4; ++rank) {
        SCOPED_TRACE(rank);
        world = std::make_unique<test::TestWorld>();
        Begin({{"UpgradeRank_Pistol", rank}, {"UpgradeRank_Shotgun", rank}});
        Aim();
        Firearm* p = Gun(1);
        float before = Taken();
        p->TriggerPress();
        p->TriggerRelease();
        EXPECT_FLOAT_EQ(Taken() - before, static_cast<float>(pistol[rank]));
        world->Frames(1);  // sounds start with the frame's audio pass
        EXPECT_EQ(world->TimesPlayed("PistolShot"), 1);
        Firearm* s = Gun(2);
        ASSERT_EQ(s->Pellets(), 8);
        before = Taken();
        s->TriggerPress();
        s->TriggerRelease();
        EXPECT_FLOAT_EQ(Taken() - before, 8.0f * static_cast<float>(shotgun[rank]));
        world->Frames(1);  // sounds start with the frame's audio pass
        EXPECT_EQ(world->TimesPlayed("ShotgunShot"), 1) << "eight pellets, one bang";
    }
}

// A shot's looks: sparks shown where it struck (the target's face, 3 m ahead), the model
// kicked back, and both back to rest a moment later; a shot off the island's open back edge
// into the sky strikes nothing.
TEST_F(Firing, SparksShowWhereAShotStrikesAndTheGunKicksBack) {
    Begin({{"UpgradeRank_Pistol", 0}});
    Aim();
    Firearm* p = Gun(1);
    Object& gun = p->GetObject();
    Object* sparks = gun.Find("Impact");
    Object* model = gun.Find("Model");
    ASSERT_NE(sparks, nullptr);
    ASSERT_NE(model, nullptr);
    const glm::vec3 rest = model->GetTransform().LocalPosition();
    p->TriggerPress();
    p->TriggerRelease();
    EXPECT_TRUE(sparks->ActiveSelf());
    const glm::vec3 eye = FpsCharacter::LocalPlayer()->Camera()->GetTransform().Position();
    EXPECT_NEAR(sparks->GetTransform().Position().z, eye.z + 2.9f, 0.1f) << "on the face";
    EXPECT_LT(model->GetTransform().LocalPosition().z, rest.z) << "kicked back";
    world->Seconds(0.5);
    EXPECT_FALSE(sparks->ActiveSelf());
    EXPECT_EQ(model->GetTransform().LocalPosition(), rest);

    world->Find("Target")->SetActive(false);
    world->Frames(1);
    FpsCharacter::LocalPlayer()->Teleport({0, 0, -10},
                                          glm::angleAxis(3.14159f, glm::vec3(0, 1, 0)));
    world->Frames(1);
    p->TriggerPress();
    p->TriggerRelease();
    EXPECT_FALSE(sparks->ActiveSelf()) << "nothing struck";
}

TEST_F(Firing, TheShotgunReloadsFromTheSharedShellsAndThePistolNeverRunsDry) {
    Begin({{"UpgradeRank_Pistol", 0},
           {"UpgradeRank_Shotgun", 0},
           {"InventoryItemAmount_ShotgunAmmo", 5}});
    Aim();
    Firearm* s = Gun(2);
    ASSERT_EQ(s->MagazineSize(), 2);
    EXPECT_EQ(s->ReserveAmmo(), 5);
    for (int i = 0; i < 2; ++i) {
        s->TriggerPress();
        s->TriggerRelease();
        world->Seconds(s->FireInterval() + 0.05);
    }
    EXPECT_EQ(s->Magazine(), 0);
    ASSERT_TRUE(s->Reload());
    world->Seconds(2.0);
    EXPECT_EQ(s->Magazine(), 2);
    EXPECT_EQ(s->ReserveAmmo(), 3);
    EXPECT_EQ(InventoryManager::GetItemData(InventoryItem::ShotgunAmmo)->Amount(), 3)
        << "the inventory's shells are the pool";

    Firearm* p = Gun(1);
    for (int i = 0; i < 8; ++i) {
        p->TriggerPress();
        p->TriggerRelease();
        world->Seconds(p->FireInterval() + 0.05);
    }
    EXPECT_EQ(p->Magazine(), 0);
    world->Seconds(1.5);  // it reloads by itself at the next pull
    p->TriggerPress();
    p->TriggerRelease();
    world->Seconds(1.5);
    EXPECT_EQ(p->Magazine(), 8);
}

}  // namespace
}  // namespace islands
