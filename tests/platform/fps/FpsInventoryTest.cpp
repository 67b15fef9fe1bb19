/*
 * Checks how an inventory holds items, assigns them to quick slots and tracks the selected slot.
 * The fixture writes item templates and a one-object scene, then records the inventory's three
 * events into vectors, so a test can compare both the resulting state and the exact sequence of
 * announcements. Items come from Make and are held once Add has accepted them.
 */
#include "platform/fps/FpsInventory.h"

#include "platform/content/Template.h"
#include "platform/fps/FpsItem.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace islands {
namespace {

using test::TestWorld;
using ::testing::ElementsAre;

class FpsInventoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Pistol and Rifle both name quick slot 1, so adding the second contends for the slot of
        // the first. Shells names no slot.
        w.File(
            "templates/Pistol.json",
            R"({"name": "Pistol", "components": [{"type": "FpsItem", "_identifier": 1, "_printableName": "Pistol", "_quickSlot": 1}]})");
        w.File(
            "templates/Rifle.json",
            R"({"name": "Rifle", "components": [{"type": "FpsItem", "_identifier": 3, "_printableName": "Rifle", "_quickSlot": 1}]})");
        w.File(
            "templates/Shells.json",
            R"({"name": "Shells", "components": [{"type": "FpsItem", "_identifier": 12, "_printableName": "Shells", "_quantity": 9}]})");
        // With three slots the valid numbers are 0 to 2, which makes 3 the first one out of range.
        w.File(
            "scenes/S.json",
            R"({"objects": [{"name": "Player", "components": [{"type": "FpsInventory", "_slotCount": 3}]}]})");
        ASSERT_TRUE(w.LoadContent()) << w.ContentError();
        ASSERT_TRUE(w.LoadScene("S"));
        inventory = w.Find<FpsInventory>("Player");
        inventory->ItemAddedEvent.Subscribe(
            [this](FpsItem& item) { added.push_back(item.PrintableName()); });
        inventory->SlotItemChangedEvent.Subscribe([this](int slot, FpsItem* item) {
            slotChanges.push_back(std::to_string(slot) + ":" +
                                  (item ? item->PrintableName() : "none"));
        });
        inventory->SlotChangedEvent.Subscribe(
            [this](int slot, FpsItem*) { selections.push_back(slot); });
    }
    // Creates the item under the inventory's object but leaves adding it to the test. The template
    // must be one that SetUp wrote, because the lookup result is dereferenced unchecked.
    FpsItem* Make(const std::string& name) {
        Object* o = w.GetContent().Instantiate(*w.GetContent().Assets().Get<Template>(name),
                                               &inventory->GetObject());
        return o->GetComponent<FpsItem>();
    }
    TestWorld w;
    FpsInventory* inventory = nullptr;
    std::vector<std::string> added;
    std::vector<std::string> slotChanges;
    std::vector<int> selections;
};

TEST_F(FpsInventoryTest, HoldsEachItemOnceAndFindsItByIdentifier) {
    FpsItem* shells = Make("Shells");
    EXPECT_TRUE(inventory->Add(*shells));
    // A repeated Add returns false and raises no event, so `added` keeps a single entry.
    EXPECT_FALSE(inventory->Add(*shells));
    EXPECT_THAT(added, ElementsAre("Shells"));
    EXPECT_EQ(inventory->FindByIdentifier(12), shells);
    EXPECT_EQ(shells->Quantity(), 9);
    EXPECT_EQ(inventory->FindByIdentifier(99), nullptr);
}

TEST_F(FpsInventoryTest, ADestroyedItemIsNoLongerHeld) {
    FpsItem* shells = Make("Shells");
    FpsItem* pistol = Make("Pistol");
    inventory->Add(*shells);
    inventory->Add(*pistol);
    w.GetEngine().DestroyImmediate(&shells->GetObject());
    EXPECT_EQ(inventory->FindByIdentifier(12), nullptr);
    EXPECT_THAT(inventory->Items(), ElementsAre(pistol));
    w.GetEngine().DestroyImmediate(&pistol->GetObject());
    // The slot has to let go of the destroyed pistol as well, or it would hand out a dangling
    // pointer.
    EXPECT_EQ(inventory->SlotItem(1), nullptr);
}

TEST_F(FpsInventoryTest, ItemsTakeTheirQuickSlotAndALaterOneReplacesIt) {
    inventory->Add(*Make("Shells"));
    FpsItem* pistol = Make("Pistol");
    inventory->Add(*pistol);
    EXPECT_EQ(inventory->SlotItem(1), pistol);
    FpsItem* rifle = Make("Rifle");
    inventory->Add(*rifle);
    EXPECT_EQ(inventory->SlotItem(1), rifle);
    // Replacing raises one event that carries the new item, with no "1:none" in between. Shells
    // raised none.
    EXPECT_THAT(slotChanges, ElementsAre("1:Pistol", "1:Rifle"));
    EXPECT_EQ(inventory->SlotItem(0), nullptr);
    EXPECT_EQ(inventory->SlotItem(7), nullptr);
}

TEST_F(FpsInventoryTest, SelectingASlotAnnouncesOnlyChangesAndRefusesSlotsOutOfRange) {
    EXPECT_EQ(inventory->SelectedSlot(), -1);
    inventory->SelectSlot(2);
    inventory->SelectSlot(2);
    inventory->SelectSlot(0);
    inventory->SelectSlot(3);
    inventory->SelectSlot(-1);
    // Five calls give two announcements: the repeated 2 changes nothing, and 3 and -1 are refused,
    // which leaves slot 0 selected.
    EXPECT_THAT(selections, ElementsAre(2, 0));
    EXPECT_EQ(inventory->SelectedSlot(), 0);
    EXPECT_TRUE(Log::Contains("no quick slot 3 (it has 3)"));
}

TEST(FpsInventory, HasTenQuickSlotsUnlessAuthoredOtherwise) {
    TestWorld w;
    EXPECT_EQ(w.Create("P")->AddComponent<FpsInventory>()->SlotCount(), 10);
}

}  // namespace
}  // namespace islands
