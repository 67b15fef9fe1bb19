/*
 * Drives the built-in scene's HUD with the keys, clicks, damage and settings a player would cause,
 * then reads the widgets back by path to see what they show. The Hud fixture adds shortcuts for
 * prompts, texts, health and a test gun to GameScene. Widgets are refreshed as the engine steps,
 * so a change is as a rule followed by a frame or more before it is read. Figures such as 60
 * frames a second or a queue's time left rest on the frame length and manual clock that TestWorld
 * fixes.
 */
#include "core/PlayerData.h"
#include "economy/ResourceManager.h"
#include "factory/FactoryManager.h"
#include "harvesting/ContextPrompts.h"
#include "harvesting/FirstAidKitController.h"
#include "harvesting/MyCharacter.h"
#include "harvesting/PowerupController.h"
#include "localization/LocalizationManager.h"
#include "platform/content/Template.h"
#include "platform/core/Clock.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/Firearm.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/FpsInventory.h"
#include "platform/fps/FpsItem.h"
#include "platform/fps/InputBindings.h"
#include "platform/input/PadBindings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "support/GameScene.h"
#include "ui/ControlPrompt.h"
#include "ui/FrameCounter.h"
#include "ui/HitDirectionMark.h"
#include "ui/ManagerUI.h"
#include "ui/PortraitAnchors.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <vector>

namespace islands {
namespace {

// The platform reference is bound once the base class has built its world, and before SetUp loads
// the scene; it is how tests change the device in use.
struct Hud : test::GameScene {
    Platform& platform = w.GetEngine().GetPlatform();

    std::vector<std::string> Prompts() { return w.Find<ContextPrompts>("Hud/Prompts")->Lines(); }
    std::string TextAt(const std::string& path) { return w.Find<Text>(path)->String(); }
    CharacterHealth& Health() { return *FpsCharacter::LocalPlayer()->Health(); }
    // Reads the stored amount, with -1 for a key never written, so that a stored 0 can be told
    // from no entry at all.
    int Kits() { return store.GetInt("InventoryItemAmount_AidKit", -1); }
    // A gun of eight rounds in quick slot 1, in hand.
    Firearm& HoldGun(bool endless) {
        // The gun's template is made in memory under a name of its own, so the tests do not lean
        // on the damage or magazine of the guns in the game's content.
        Template* gun = w.GetContent().Assets().Add<Template>("TestGun");
        auto json = nlohmann::json::parse(R"({"name": "Gun", "components": [
            {"type": "FpsItem", "_identifier": 77, "_printableName": "Gun", "_quantity": 1, "_quickSlot": 1},
            {"type": "Wieldable"}, {"type": "Firearm", "_damage": 1, "_fireInterval": 0.05, "_range": 10,
             "_magazineSize": 8, "_magazine": 8, "_reloadTime": 0.5}]})");
        // Index 2 is the Firearm in the list above; reordering those components would put the flag
        // on another one.
        json["components"][2]["_endlessReserve"] = endless;
        gun->SetJson(json);
        FpsInventory* inventory = FpsCharacter::LocalPlayer()->Inventory();
        FpsItem* item = inventory->AddFromTemplate(*gun);
        inventory->SelectSlot(1);
        w.Frames(2);
        return *item->GetComponent<Firearm>();
    }
    // From one press to the next pass five frames, about 0.083 s at 60 a second. That is longer
    // than the gun's _fireInterval of 0.05 s, so each press can fire a round of its own.
    void Shoot(Firearm& gun, int shots) {
        for (int i = 0; i < shots; ++i) {
            gun.TriggerPress();
            w.Frames(1);
            gun.TriggerRelease();
            w.Frames(4);
        }
    }
};

// The prompts name the button of the device the player last touched; touch play shows none,
// its own buttons being there.
TEST_F(Hud, PromptsAndTheTooltipNameTheButtonOfTheDeviceLastUsed) {
    // One kit, 50 points of damage and one beam charge: what it takes to bring up both prompts at
    // once.
    MyCharacter::Instance()->Aid()->AddAids(1);
    Health().AddDamage(50.0f);
    PlayerData::SetPowerupBeamCount(1);
    FpsCharacter::LocalPlayer()->Teleport({6, 0, -14}, glm::quat(1, 0, 0, 0));  // at the merchant
    // Taken from the localization, so the expected tooltip is the button's name plus whatever text
    // the game itself would show.
    const std::string talk = LocalizationManager::GetText("tooltipTalk");
    struct Case {
        InputDevice device;
        std::vector<std::string> prompts;
        std::string tooltip;
    };
    const Case cases[] = {
        {InputDevice::KeyboardMouse, {"H First aid", "Q Beam"}, "E " + talk},
        {InputDevice::Pad, {"B First aid", "D-Up Beam"}, "X " + talk},
        {InputDevice::Touch, {}, talk},
    };
    for (const Case& c : cases) {
        // The device is set directly instead of sending it input; the frames after it let prompts
        // and tooltip catch up.
        platform.SetLastDevice(c.device);
        w.Frames(2);
        EXPECT_EQ(Prompts(), c.prompts) << static_cast<int>(c.device);
        EXPECT_EQ(TextAt("Hud/Tooltip/Box/Action"), c.tooltip) << static_cast<int>(c.device);
    }
    // Rebound keys and buttons are the ones named.
    platform.SetLastDevice(InputDevice::KeyboardMouse);
    InputBindings::Current().Rebind(InputBindings::Aid, Key::F);
    w.Frames(1);
    // The aid line is the first of the two, as the cases above show, so front() picks the one that
    // was rebound.
    EXPECT_EQ(Prompts().front(), "F First aid");
    platform.SetLastDevice(InputDevice::Pad);
    w.GetEngine().Service<PadBindings>().Rebind("Aid", PadButton::DpadLeft);
    w.Frames(1);
    EXPECT_EQ(Prompts().front(), "D-Left First aid");
}

// Takes away one condition of the aid prompt at a time: first the kit is missing, then the damage
// is too small.
TEST_F(Hud, NothingToPromptWhenHealthyWithoutKitsOrCharges) {
    EXPECT_EQ(Prompts(), std::vector<std::string>{});
    EXPECT_EQ(TextAt("Hud/Prompts"), "");
    // Hurt with no kit, or a kit while barely scratched: still nothing.
    Health().AddDamage(60.0f);
    w.Frames(1);
    EXPECT_EQ(Prompts(), std::vector<std::string>{});
    MyCharacter::Instance()->Aid()->AddAids(1);
    Health().AddHealth(100.0f);
    // With one kit in hand, 10 points of damage bring no prompt, while the 50 in the test before
    // do.
    Health().AddDamage(10.0f);
    w.Frames(1);
    EXPECT_EQ(Prompts(), std::vector<std::string>{});
}

// Follows the test gun from a full magazine through six shots and a reload, then back to the
// vacuum, with the prompt and the ammo block checked at each stage.
TEST_F(Hud, ReloadIsPromptedWhenTheGunRunsLowAndTheAmmoCountFollowsIt) {
    EXPECT_FALSE(w.Find("Hud/Status/Ammo")->ActiveSelf()) << "the vacuum has no rounds";
    Firearm& gun = HoldGun(true);
    ASSERT_TRUE(w.Find("Hud/Status/Ammo")->ActiveSelf());
    EXPECT_EQ(TextAt("Hud/Status/Ammo/Value"), "8");  // a gun that never runs dry
    // Eight rounds less five leave three, and nothing is prompted yet. The sixth shot leaves two
    // and brings the prompt, so for this magazine the limit lies between 3 and 2.
    Shoot(gun, 5);
    EXPECT_EQ(gun.Magazine(), 3);
    EXPECT_EQ(Prompts(), std::vector<std::string>{});
    Shoot(gun, 1);
    EXPECT_EQ(Prompts(), std::vector<std::string>{"R Reload"});
    EXPECT_EQ(TextAt("Hud/Status/Ammo/Value"), "2");
    w.Tap(Key::R);
    w.Frames(1);
    EXPECT_EQ(Prompts(), std::vector<std::string>{}) << "reloading";
    // Longer than the gun's _reloadTime of 0.5 s, so the reload is over and the count is back at
    // eight.
    w.Seconds(0.6);
    EXPECT_EQ(TextAt("Hud/Status/Ammo/Value"), "8");
    // Slot 0 holds the vacuum, which has no rounds, so the ammo block has to go again.
    FpsCharacter::LocalPlayer()->Inventory()->SelectSlot(0);
    w.Frames(2);
    EXPECT_FALSE(w.Find("Hud/Status/Ammo")->ActiveSelf());
}

TEST_F(Hud, AGunWithAReserveShowsBothAndAsksNoReloadWithNothingToLoad) {
    // Without the endless flag the text has two parts, magazine and reserve, as in "8 / 0" for an
    // empty reserve.
    Firearm& gun = HoldGun(false);
    // No pool: the gun's reserve is what it holds itself, none here.
    EXPECT_EQ(TextAt("Hud/Status/Ammo/Value"), "8 / " + std::to_string(gun.ReserveAmmo()));
    Shoot(gun, 7);
    // Compares two yes-or-no answers after seven shots have left one round: the prompt stands
    // exactly when there is a reserve to load from. With nothing in reserve both sides are false.
    EXPECT_EQ(gun.ReserveAmmo() > 0, Prompts() == std::vector<std::string>{"R Reload"});
}

// Uses the kit first, then the beam in three states: ready with charges, already running, and out
// of charges.
TEST_F(Hud, TheAidKeyAndTheBeamKeyDoWhatTheTouchButtonsDo) {
    MyCharacter::Instance()->Aid()->AddAids(1);
    Health().AddDamage(40.0f);
    w.Tap(Key::H);
    w.Frames(1);
    EXPECT_FLOAT_EQ(Health().CurrentHealth(), Health().MaxHealth());
    // The use has reached the store as 0; a -1 here would mean the amount was never written.
    EXPECT_EQ(Kits(), 0);

    const PowerupController& beam = *MyCharacter::Instance()->Powerups();
    PlayerData::SetPowerupBeamCount(2);
    w.Frames(1);
    w.Tap(Key::Q);
    w.Frames(1);
    EXPECT_TRUE(beam.IsRay());
    // Two charges less the one just spent.
    EXPECT_EQ(PlayerData::PowerupBeamCount(), 1);
    w.Tap(Key::Q);  // a beam already runs: the charge is kept
    w.Frames(1);
    EXPECT_EQ(PlayerData::PowerupBeamCount(), 1);
    // Without a charge the key asks for no ad, as a stray press should not.
    PlayerData::SetPowerupBeamCount(0);
    w.Seconds(12.0);
    // Twelve seconds should see the running beam out. If it still ran, the key press below would
    // say nothing about a missing charge, so the test stops here.
    ASSERT_FALSE(beam.IsRay());
    w.Tap(Key::Q);
    w.Frames(1);
    EXPECT_FALSE(beam.IsRay());
    EXPECT_FALSE(w.Find("Hud/NoAds")->ActiveSelf());
}

// Checks the default buttons, then a rebinding that collides with another action, then that a new
// set of bindings reads the same choice back.
TEST_F(Hud, ThePadHasButtonsForTheKitAndTheBeamStoredLikeTheOthers) {
    PadBindings& pad = w.GetEngine().Service<PadBindings>();
    EXPECT_EQ(pad.ButtonFor("Aid"), PadButton::B);
    EXPECT_EQ(pad.ButtonFor("Beam"), PadButton::DpadUp);
    // Y belonged to Reload. Giving it to Beam hands Beam's old DpadUp to Reload, so no button
    // serves two actions, and both changes are stored.
    pad.RebindAndStore("Beam", PadButton::Y, store);
    EXPECT_EQ(store.GetString(PadBindings::StoredKey("Beam")), "Y");
    EXPECT_EQ(store.GetString(PadBindings::StoredKey("Reload")), "DpadUp");  // swapped
    // A second object with its own defaults: what it knows of the swap can come from the store
    // alone, as on the next launch.
    PadBindings again(w.GetEngine());
    again.Load(store);
    EXPECT_EQ(again.ButtonFor("Beam"), PadButton::Y);
    EXPECT_EQ(again.ButtonFor("Reload"), PadButton::DpadUp);
}

// F3 works as a switch, and each press also writes the choice to the store under ShownKey.
TEST_F(Hud, TheFrameCounterShowsOnlyWhenAskedAndTheChoiceIsKept) {
    w.Frames(1);
    EXPECT_EQ(TextAt("Hud/Debug").find("FPS"), std::string::npos);
    w.Tap(Key::F3);
    // One frame more than a second's worth at 1/60 s each. The counter needs that time to have a
    // rate to show; shortly after the start it reads 0, as the next test expects.
    w.Frames(61);
    EXPECT_NE(TextAt("Hud/Debug").find("FPS: 60"), std::string::npos);
    EXPECT_TRUE(store.GetBool(FrameCounter::ShownKey));
    w.Tap(Key::F3);
    w.Frames(1);
    EXPECT_EQ(TextAt("Hud/Debug").find("FPS"), std::string::npos);
    EXPECT_FALSE(store.GetBool(FrameCounter::ShownKey));
}

// Uses a bare TestWorld instead of the fixture, because the choice must be in the store before the
// scene loads and GameScene's SetUp would already have loaded it.
TEST(HudFrameCounter, AStoredChoiceShowsTheCounterFromTheStart) {
    test::TestWorld w;
    w.GetEngine().GetSettings().SetBool(FrameCounter::ShownKey, true);
    ASSERT_TRUE(w.LoadBuiltInContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("Default"));
    w.Frames(2);
    // Two frames are too few for a measured rate, so the counter is visible but still at 0.
    EXPECT_NE(w.Find<Text>("Hud/Debug")->String().find("FPS: 0"), std::string::npos);
}

// The phone buttons follow the platform's mobile flag at the next frame, without the scene being
// loaded again.
TEST_F(Hud, TheTouchButtonsShowForTouchPlayOnly) {
    EXPECT_FALSE(w.Find("Hud/Touch/Phone")->ActiveSelf());
    platform.SetIsMobile(true);  // as the first touch does
    w.Frames(1);
    EXPECT_TRUE(w.Find("Hud/Touch/Phone")->ActiveSelf());
    // The phone's aid button works as before.
    MyCharacter::Instance()->Aid()->AddAids(1);
    Health().AddDamage(30.0f);
    w.Click("Hud/Touch/Phone/AidButton");
    w.Frames(1);
    // From 70 the kit brings health back to the full 100.
    EXPECT_FLOAT_EQ(Health().CurrentHealth(), 100.0f);
}

TEST_F(Hud, TheQuickSlotRowHasASlotForEachThingThatCanBeHeld) {
    FpsInventory* inventory = FpsCharacter::LocalPlayer()->Inventory();
    const std::vector<Object*>& slots = w.Find("Hud/Slots")->Children();
    // The row and the inventory must agree: one child widget for each slot the inventory has.
    EXPECT_EQ(static_cast<int>(slots.size()), inventory->SlotCount());
    // The vacuum's and one for each gun the shop sells, and no more.
    std::vector<int> held;
    // Reads _quickSlot from the first component of each gun's template, so the item component has
    // to stay first in the content. The expected slots 1 and 2, with the vacuum in 0, make the
    // three counted below.
    for (const char* name : {"Pistol", "Shotgun"})
        held.push_back(w.GetContent()
                           .Assets()
                           .Get<Template>(name)
                           ->Json()["components"][0]["_quickSlot"]
                           .get<int>());
    EXPECT_EQ(held, (std::vector<int>{1, 2}));
    EXPECT_EQ(inventory->SlotCount(), 3);
}

// Fill and number are checked apart, since they treat fractions differently: the fill keeps them,
// the number does not.
TEST_F(Hud, TheHealthBarFollowsThePlayersHealth) {
    EXPECT_FLOAT_EQ(w.Find<Image>("Hud/Status/Health/Fill")->FillAmount(), 1.0f);
    EXPECT_EQ(TextAt("Hud/Status/Health/Value"), "100");
    Health().AddDamage(30.5f);
    w.Frames(1);
    // 100 less 30.5 leaves 69.5, so the fill is 0.695 while the number is rounded up to 70.
    EXPECT_NEAR(w.Find<Image>("Hud/Status/Health/Fill")->FillAmount(), 0.695f, 1e-4f);
    EXPECT_EQ(TextAt("Hud/Status/Health/Value"), "70");  // a part point still counts
}

// Ahead is up on the ring, right is right, behind is down; a hit from nowhere marks nothing.
TEST_F(Hud, AHitIsMarkedOnTheSideItCameFromAndFades) {
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    const Transform& body = player->GetTransform();
    // A plain object is enough as attacker, since a position is all the mark takes from it here.
    Object* attacker = w.Create("Attacker");
    auto* mark = w.Find<HitDirectionMark>("Hud/HitMark");
    struct Case {
        const char* side;
        glm::vec3 offset;  // in the player's own frame: x right, z ahead
        glm::vec2 direction;
    };
    // Distances and heights differ on purpose: {0, -1, -5} must still give {0, -1}, so the
    // direction is flattened to the ground and brought to length one.
    const Case cases[] = {{"ahead", {0, 0, 5}, {0, 1}},
                          {"right", {5, 1, 0}, {1, 0}},
                          {"behind", {0, -1, -5}, {0, -1}},
                          {"left", {-3, 0, 0}, {-1, 0}}};
    for (const Case& c : cases) {
        // The offset is laid along the player's own axes, so the cases hold whichever way the
        // scene has the player facing.
        attacker->GetTransform().SetPosition(body.Position() + body.Right() * c.offset.x +
                                             body.Up() * c.offset.y + body.Forward() * c.offset.z);
        Health().AddDamage(1.0f, false, attacker);
        w.Frames(1);
        ASSERT_TRUE(mark->Shown()) << c.side;
        EXPECT_TRUE(w.Find("Hud/HitMark/Mark")->ActiveSelf()) << c.side;
        EXPECT_NEAR(mark->Direction().x, c.direction.x, 1e-3f) << c.side;
        EXPECT_NEAR(mark->Direction().y, c.direction.y, 1e-3f) << c.side;
        // The mark sits 170 canvas units from the middle of the ring: x is 170 for a hit from the
        // right, -170 from the left and 0 from ahead or behind.
        EXPECT_NEAR(w.Find<UiRect>("Hud/HitMark/Mark")->AnchoredPosition().x,
                    170.0f * c.direction.x, 0.2f);
    }
    // Long enough for the mark of the last hit to fade, so the checks that follow start with
    // nothing shown.
    w.Seconds(1.3);
    EXPECT_FALSE(mark->Shown());
    EXPECT_FALSE(w.Find("Hud/HitMark/Mark")->ActiveSelf());
    Health().AddDamage(1.0f);  // a fall: no source
    w.Frames(1);
    EXPECT_FALSE(mark->Shown());
    Health().AddHealth(5.0f);  // healing is no hit
    w.Frames(1);
    EXPECT_FALSE(mark->Shown());
}

// Each recipe says what it makes and what a unit takes, how many units wait and for how long.
TEST_F(Hud, TheFactoryPanelSaysWhatEachRecipeMakesAndTheTimeItsQueueHasLeft) {
    ResourceManager::Instance()->AddResource(ResourceType::Wood, 12);
    ManagerUI::Instance()->ShowFactory(true);
    w.Frames(1);
    const std::string base = "Hud/Factory/Content/";
    EXPECT_EQ(TextAt(base + "Wood/Recipe"), "Wood -> Planks: one unit in 2 s");
    EXPECT_EQ(TextAt(base + "Stone/Recipe"), "Stone -> Bricks: one unit in 10 s");
    EXPECT_EQ(TextAt(base + "Ore/Recipe"), "Ore -> Ingots: one unit in 30 s");
    EXPECT_EQ(TextAt(base + "Wood/Queue"), "0 waiting");
    EXPECT_EQ(TextAt(base + "Wood/TimeLeft"), "") << "nothing queued, no time";
    // Queues ten of the twelve wood at once. At 2 s a unit that makes the 0:20 expected below.
    w.Click(base + "Wood/AddMany");
    w.Frames(1);
    EXPECT_EQ(TextAt(base + "Wood/Queue"), "10 waiting");
    EXPECT_EQ(TextAt(base + "Wood/TimeLeft"), "0:20 left");
    // The queue's time follows the engine's clock, so it is moved by hand instead of running
    // frames. The cast holds because TestWorld installs a ManualClock.
    static_cast<ManualClock&>(w.GetEngine().GetClock()).Advance(std::chrono::milliseconds(1500));
    w.Frames(1);
    EXPECT_EQ(TextAt(base + "Wood/TimeLeft"), "0:19 left");  // 18.5 s, rounded up
}

// On a screen taller than wide the widgets take their portrait places: inside the screen and
// clear of each other; turned back, their authored places again.
TEST_F(Hud, APortraitWindowLaysTheHudOutInsideTheScreenWithoutOverlaps) {
    UiSystem& ui = w.GetEngine().Service<UiSystem>();
    const std::vector<std::string> widgets = {"Hud/Wood",          "Hud/Stone",
                                              "Hud/Ore",           "Hud/Planks",
                                              "Hud/Bricks",        "Hud/Ingot",
                                              "Hud/Money",         "Hud/Level",
                                              "Hud/LevelProgress", "Hud/Tooltip",
                                              "Hud/Status",        "Hud/Prompts",
                                              "Hud/Slots",         "Hud/Touch/PauseButton",
                                              "Hud/FantomHealth",  "Hud/Loot"};
    // The loot block shares the screen with the play: it shows while the rest is up.
    w.Find("Hud/Loot")->SetActive(true);
    const auto* progress = w.Find<UiRect>("Hud/LevelProgress");
    // Copied before any change of size, as the reference for the last check, once the window has
    // been turned back.
    const glm::vec2 landscapeMin = progress->AnchorMin();
    // Portrait comes first and landscape second, so the second pass also tests the way back to the
    // authored layout.
    for (const glm::vec2 screen : {glm::vec2(720, 1280), glm::vec2(1280, 720)}) {
        ui.SetScreenSize(screen);
        w.Frames(1);
        // The widgets' rects are in the canvas's units.
        const glm::vec2 canvas = screen / w.Find<Canvas>("Hud")->ScaleFactor(screen);
        std::vector<WidgetRect> rects;
        for (const std::string& path : widgets) {
            const WidgetRect r = w.Find<UiRect>(path)->Rect(screen);
            EXPECT_GE(r.Min.x, 0.0f) << path << " at " << screen.x;
            EXPECT_GE(r.Min.y, 0.0f) << path << " at " << screen.x;
            EXPECT_LE(r.Max.x, canvas.x + 0.01f) << path << " at " << screen.x;
            EXPECT_LE(r.Max.y, canvas.y + 0.01f) << path << " at " << screen.x;
            // One rect is added for each path, so rects[i] belongs to widgets[i] and each pair of
            // widgets is compared once.
            for (std::size_t i = 0; i < rects.size(); ++i) {
                // Two rects are apart when one ends before the other begins on either axis. Edges
                // that touch count as apart: a widget ending at x 100 and one starting at 100 do
                // not overlap.
                const bool apart = r.Max.x <= rects[i].Min.x || rects[i].Max.x <= r.Min.x ||
                                   r.Max.y <= rects[i].Min.y || rects[i].Max.y <= r.Min.y;
                EXPECT_TRUE(apart) << path << " overlaps " << widgets[i] << " at " << screen.x;
            }
            rects.push_back(r);
        }
        // True for 720 by 1280, false for 1280 by 720.
        EXPECT_EQ(w.Find<PortraitAnchors>("Hud/LevelProgress")->Portrait(), screen.y > screen.x);
    }
    EXPECT_EQ(progress->AnchorMin(), landscapeMin);
    // A panel opened on a portrait screen stands in its place from its first frame.
    ui.SetScreenSize({720, 1280});
    ManagerUI::Instance()->ShowShop(true);
    // No frame is run between opening the shop and this check, so the panel must have taken its
    // portrait place while being opened.
    EXPECT_TRUE(w.Find<PortraitAnchors>("Hud/Shop")->Portrait());
}

}  // namespace
}  // namespace islands
