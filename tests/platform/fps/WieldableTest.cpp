/*
 * Checks how the inventory moves a wieldable between carried and in hand, by driving a loaded
 * scene and recording the events it raises. Add puts a template's item into the player's inventory
 * and subscribes to its events, and Scroll feeds the wheel through a real frame. Slot and
 * selection events share one log, so the tests can assert their order against each other.
 */
#include "platform/fps/Wieldable.h"

#include "WeaponsTestScene.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/InputFocus.h"
#include "platform/fps/SharedAmmoPool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace islands {
namespace {

using test::TestWorld;
using ::testing::ElementsAre;

class WieldableTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::LoadWeaponsScene(w)) << w.ContentError();
        inventory = FpsCharacter::LocalPlayer()->Inventory();
        inventory->SlotChangedEvent.Subscribe([this](int slot, FpsItem* item) {
            log.push_back("slot " + std::to_string(slot) + ":" +
                          (item ? item->PrintableName() : "none"));
        });
    }
    // Subscribes after AddFromTemplate returns, so a selection made by the adding itself is
    // missing from the log. The template must carry an FpsItem and a Wieldable, since neither
    // pointer is checked.
    Wieldable* Add(const std::string& templ) {
        FpsItem* item = inventory->AddFromTemplate(*w.GetContent().Assets().Get<Template>(templ));
        auto* wieldable = item->GetComponent<Wieldable>();
        wieldable->SelectedEvent.Subscribe([this, templ] { log.push_back(templ + " selected"); });
        // The suffix tells whether the object is still active when the event fires, which shows
        // that listeners run before the item is put away.
        wieldable->DeselectedEvent.Subscribe([this, templ, wieldable] {
            log.push_back(templ + " deselected" +
                          (wieldable->GetObject().ActiveSelf() ? " in hand" : ""));
        });
        return wieldable;
    }
    void Scroll(float notches) {
        // Input::BeginFrame clears the scroll delta, so the notches are added from a hook within
        // the frame instead of before it. The flag limits the hook to its first run.
        w.GetEngine().AddFrameBeginHook([this, notches, once = true]() mutable {
            if (once) w.GetInput().AddScroll({0, notches});
            once = false;
        });
        w.Frames(1);
    }
    TestWorld w;
    FpsInventory* inventory = nullptr;
    std::vector<std::string> log;
};

TEST_F(WieldableTest, OnlyTheSelectedSlotsWieldableIsInHandAndActive) {
    Wieldable* vacuum = Add("Vacuum");
    Wieldable* pistol = Add("Pistol");
    EXPECT_FALSE(vacuum->GetObject().ActiveSelf()) << "carried, not held";
    EXPECT_FALSE(pistol->GetObject().ActiveSelf());
    inventory->SelectSlot(0);
    inventory->SelectSlot(1);
    EXPECT_TRUE(pistol->IsSelected());
    EXPECT_TRUE(pistol->GetObject().ActiveSelf());
    EXPECT_FALSE(vacuum->IsSelected());
    EXPECT_FALSE(vacuum->GetObject().ActiveSelf());
    // Slot 2 holds nothing, yet it can be selected: the pistol goes away, the selected wieldable
    // is null and the slot event carries a null item.
    inventory->SelectSlot(2);
    EXPECT_FALSE(pistol->GetObject().ActiveSelf());
    EXPECT_EQ(inventory->SelectedWieldable(), nullptr);
    EXPECT_THAT(log, ElementsAre("Vacuum selected", "slot 0:Vacuum", "Vacuum deselected in hand",
                                 "Pistol selected", "slot 1:Pistol", "Pistol deselected in hand",
                                 "slot 2:none"));
}

TEST_F(WieldableTest, AnItemArrivingInTheSelectedSlotTakesTheHands) {
    Wieldable* pistol = Add("Pistol");
    inventory->SelectSlot(1);
    w.File("templates/Revolver.json", R"({"name": "Revolver", "components": [
        {"type": "FpsItem", "_identifier": 7, "_printableName": "Revolver", "_quickSlot": 1}, {"type": "Wieldable"}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    log.clear();
    Wieldable* revolver = Add("Revolver");
    EXPECT_FALSE(pistol->GetObject().ActiveSelf());
    EXPECT_TRUE(revolver->IsSelected());
    EXPECT_TRUE(revolver->GetObject().ActiveSelf());
    // No slot event is expected either, because the selected slot is still 1 and only its occupant
    // changed.
    EXPECT_THAT(
        log,
        ElementsAre("Pistol deselected in hand"));  // the revolver subscribed after its own select
}

TEST_F(WieldableTest, AddingFromATemplateAgainKeepsTheHeldItem) {
    const Template& pistol = *w.GetContent().Assets().Get<Template>("Pistol");
    FpsItem* first = inventory->AddFromTemplate(pistol);
    first->GetComponent<Firearm>()->AmmoPool()->Remove(4);
    // A second add returns the item already held, not a fresh copy with a full pool: 10 bullets
    // less the 4 removed leaves 6.
    EXPECT_EQ(inventory->AddFromTemplate(pistol), first);
    EXPECT_EQ(inventory->Items().size(), 1u);
    EXPECT_EQ(first->GetComponent<Firearm>()->ReserveAmmo(), 6);
    EXPECT_TRUE(first->GetObject().IsChildOf(inventory->GetObject()));
}

TEST_F(WieldableTest, NumberKeysSelectSlotsInKeyboardOrderWhileTheCharacterHasTheFocus) {
    Add("Vacuum");
    Add("Pistol");
    // The slot index is one less than the digit: key 2 means slot 1 and key 1 means slot 0.
    w.Tap(Key::Alpha2);
    w.Frames(1);
    EXPECT_EQ(inventory->SelectedSlot(), 1);
    w.Tap(Key::Alpha1);
    w.Frames(1);
    EXPECT_EQ(inventory->SelectedSlot(), 0);
    w.Tap(Key::Alpha9);  // past the three slots
    w.Frames(1);
    EXPECT_EQ(inventory->SelectedSlot(), 0);

    InputFocus& focus = InputFocus::Current();
    const InputFocus::ContextId menu = focus.Push("Menu");
    w.Tap(Key::Alpha2);
    w.Frames(1);
    EXPECT_EQ(inventory->SelectedSlot(), 0);
    // The menu goes first, so that only the character's death can explain the ignored key below.
    focus.Pop(menu);
    FpsCharacter::LocalPlayer()->Health()->AddDamage(1000.0f);
    w.Tap(Key::Alpha2);
    w.Frames(1);
    EXPECT_EQ(inventory->SelectedSlot(), 0) << "the dead switch nothing";
}

TEST_F(WieldableTest, TheWheelStepsThroughHeldSlotsAndWrapsRound) {
    Add("Vacuum");
    Add("Rifle");  // slot 1 stays empty
    Scroll(-1);
    EXPECT_EQ(inventory->SelectedSlot(), 0) << "towards the player: the next held slot";
    // From slot 0 the step passes over empty slot 1 to 2; the next one runs off the end and comes
    // back to 0.
    Scroll(-1);
    EXPECT_EQ(inventory->SelectedSlot(), 2);
    Scroll(-1);
    EXPECT_EQ(inventory->SelectedSlot(), 0);
    Scroll(1);
    EXPECT_EQ(inventory->SelectedSlot(), 2);
    inventory->SelectNextHeld(1);
    inventory->SelectNextHeld(-1);
    EXPECT_EQ(inventory->SelectedSlot(), 2);
}

}  // namespace
}  // namespace islands
