/*
 * Checks that the row of weapon slots in the HUD mirrors the local player's inventory. The bar
 * builds one view for each quick slot when a character appears, passes taps on to the character
 * and moves its highlight when the selection changes. When the character is destroyed, the bar
 * drops the inventory and empties the views. The later tests bring in characters with other slot
 * counts, and a scene whose bar has no slot prototype.
 */
#include "inventory/HudMobileInventory.h"
#include "platform/content/Template.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/FpsInventory.h"
#include "platform/fps/FpsItem.h"
#include "platform/fps/QuickSlotItemView.h"
#include "platform/ui/Text.h"
#include "support/GameScene.h"

#include <nlohmann/json.hpp>

namespace islands {
namespace {

using WeaponBar = test::GameScene;

HudMobileInventory& Bar(test::TestWorld& w) {
    return *w.Find<HudMobileInventory>("Hud/Slots");
}

TEST_F(WeaponBar, OneViewPerQuickSlotWithTheVacuumSelected) {
    const auto& slots = Bar(w).Slots();
    // The vacuum's slot and one for each gun: no slot that nothing can fill.
    ASSERT_EQ(slots.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(slots[i], nullptr);
        EXPECT_EQ(slots[i]->SlotIndex(), i);
        EXPECT_EQ(slots[i]->IsSelected(), i == 0) << i;
        EXPECT_EQ(slots[i]->GetObject().Name(), "Slot" + std::to_string(i));
    }
    EXPECT_EQ(slots[0]->Item()->PrintableName(), "Vacuum");
    // A label is the slot's number counted from 1, with the item's name on a second line. An empty
    // slot shows the number alone.
    EXPECT_EQ(w.Find<Text>("Hud/Slots/Slot0/Label")->String(), "1\nVacuum");
    EXPECT_EQ(slots[2]->Item(), nullptr);  // the shotgun's, until it is owned
    EXPECT_EQ(w.Find<Text>("Hud/Slots/Slot2/Label")->String(), "3");
}

// A tap asks the character; the highlight follows the inventory's own notice.
TEST_F(WeaponBar, TapsAndNumberKeysSelectAndTheHighlightFollows) {
    FpsInventory* inventory = FpsCharacter::LocalPlayer()->Inventory();
    w.Click("Hud/Slots/Slot2");
    w.Frames(1);
    // The two indexes differ here: the inventory accepts the empty slot 2, while the bar reports
    // -1. One must not be used in place of the other.
    EXPECT_EQ(inventory->SelectedSlot(), 2);
    EXPECT_EQ(Bar(w).SelectedIndex(), -1) << "an empty slot has nothing to highlight";
    EXPECT_FALSE(Bar(w).Slots()[0]->IsSelected());
    w.Tap(Key::Alpha1);
    w.Frames(1);
    EXPECT_EQ(inventory->SelectedSlot(), 0);
    EXPECT_EQ(Bar(w).SelectedIndex(), 0);
    EXPECT_TRUE(Bar(w).Slots()[0]->IsSelected());
    Bar(w).OnSelectSlot(0);  // the selected slot again changes nothing
    EXPECT_TRUE(Bar(w).Slots()[0]->IsSelected());
}

// The HUD lets go of the inventory as its character goes, and shows none of its items.
TEST_F(WeaponBar, ThePlayersDestructionEmptiesTheRow) {
    // Selects the vacuum first, so that there is a highlight to lose.
    w.Tap(Key::Alpha1);
    w.Frames(1);
    ASSERT_EQ(Bar(w).SelectedIndex(), 0);
    w.GetEngine().DestroyImmediate(w.Find("Player"));
    // Checked with no frame in between: the bar has to let go during the destruction itself, or it
    // would hold a pointer to an inventory that no longer exists.
    EXPECT_EQ(Bar(w).inventory(), nullptr);
    EXPECT_EQ(Bar(w).SelectedIndex(), -1);
    for (const QuickSlotItemView* view : Bar(w).Slots()) {
        EXPECT_EQ(view->Item(), nullptr) << view->SlotIndex();
        EXPECT_FALSE(view->IsSelected()) << view->SlotIndex();
    }
    EXPECT_EQ(w.Find<Text>("Hud/Slots/Slot0/Label")->String(), "1");
    // Two more frames run without a character, where a bar still using the old inventory would
    // show itself.
    w.Frames(2);
}

// Characters made from templates with 4 and then 2 quick slots.
TEST_F(WeaponBar, ANewCharacterRebuildsTheRowToItsSlotCount) {
    auto& assets = w.GetContent().Assets();
    // Builds a template from JSON with the given slot count and makes a character from it. The row
    // is checked straight after this call, so the bar has to rebuild itself while the character is
    // being created.
    auto character = [&](const std::string& name, int slots) {
        Template* t = assets.Add<Template>(name);
        t->SetJson(nlohmann::json::parse(R"({"name": ")" + name +
                                         R"(", "components": [{"type": "FpsCharacter"},
            {"type": "FpsInventory", "_slotCount": )" +
                                         std::to_string(slots) + "}]}"));
        return w.GetContent().Instantiate(*t);
    };
    w.GetEngine().DestroyImmediate(w.Find("Player"));
    EXPECT_EQ(Bar(w).inventory(), nullptr);
    Object* four = character("Four", 4);
    ASSERT_EQ(Bar(w).Slots().size(), 4u);
    // Copies the first two view pointers, because the bar's own list changes when the row shrinks.
    // Going from four slots to two must keep these same views and drop only the rest.
    std::vector<QuickSlotItemView*> kept(Bar(w).Slots().begin(), Bar(w).Slots().begin() + 2);
    w.GetEngine().DestroyImmediate(four);
    character("Two", 2);
    ASSERT_EQ(Bar(w).Slots().size(), 2u);
    EXPECT_EQ(Bar(w).Slots()[0], kept[0]);
    EXPECT_EQ(Bar(w).Slots()[1], kept[1]);
    // The surplus views are looked up only after a frame, so a removal put off until then counts
    // as well.
    w.Frames(1);
    EXPECT_EQ(w.Find("Hud/Slots/Slot2"), nullptr);
    EXPECT_EQ(w.Find("Hud/Slots/Slot3"), nullptr);
    EXPECT_EQ(w.Find("Hud/Slots/Slot9"), nullptr);
}

TEST(HudMobileInventory, WithoutAPrototypeItSaysSoAndShowsNothing) {
    test::TestWorld w;
    // A player with an inventory is present, so the row stays empty for lack of a prototype and
    // not because there is nothing to show.
    w.File("scenes/Default.json", R"({"objects": [
        {"name": "Player", "components": [{"type": "FpsCharacter"}, {"type": "FpsInventory"}]},
        {"name": "Hud", "components": [{"type": "Canvas"}, {"type": "HudMobileInventory"}]}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("Default"));
    w.Frames(1);
    EXPECT_TRUE(Log::Contains("Inventory HUD has no slot prototype set up."));
    EXPECT_TRUE(w.Find<HudMobileInventory>("Hud")->Slots().empty());
}

}  // namespace
}  // namespace islands
