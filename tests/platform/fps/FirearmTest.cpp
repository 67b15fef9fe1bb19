/*
 * Checks firearms from the trigger to the damage: what a shot hits, when it may fire, how magazine
 * and pool are used, and what interrupts a gun. The fixture loads a scene with a player and an
 * enemy, and Hold equips a gun and records its shots. Most tests work the trigger directly, while
 * the later ones go through keys, bindings and input focus. Timing is checked by stepping the
 * world just short of a limit and then past it.
 */
#include "platform/fps/Firearm.h"

#include "WeaponsTestScene.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/InputBindings.h"
#include "platform/fps/InputFocus.h"
#include "platform/fps/SharedAmmoPool.h"
#include "platform/render/AimState.h"

#include <gtest/gtest.h>

#include <vector>

namespace islands {
namespace {

using test::TestWorld;

// Damage as the victim's health event reports it, to be compared with what the gun says about the
// same shot.
struct Hit {
    float damage;
    bool critical;
    Object* source;
};

class FirearmTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(test::LoadWeaponsScene(w)) << w.ContentError(); }
    // Each call subscribes to the gun it equips, so after holding two guns their shots land in the
    // same list. A test that wants one gun's shots alone puts the other in hand with test::Equip.
    Firearm* Hold(const std::string& templ) {
        Firearm* firearm = test::Equip(w, templ)->GetComponent<Firearm>();
        firearm->ShotFiredEvent.Subscribe([this](const Firearm::Shot& s) { shots.push_back(s); });
        return firearm;
    }
    CharacterHealth* Enemy() { return w.Find<CharacterHealth>("Enemy"); }
    TestWorld w;
    std::vector<Firearm::Shot> shots;
};

TEST_F(FirearmTest, AShotDamagesTheHandlerAboveTheStruckColliderAndIsCriticalOnAHead) {
    struct Case {
        float enemyY;
        bool hit;
        float damage;
        bool critical;
    };
    // Moving the enemy up or down picks what the level shot meets: the head at -0.5, the body at
    // 0.5, nothing at 5. The head doubles the pistol's 25 damage to 50.
    const Case cases[] = {
        {-0.5f, true, 50.0f, true}, {0.5f, true, 25.0f, false}, {5.0f, false, 0.0f, false}};
    Firearm* pistol = Hold("Pistol");
    Object* player = &FpsCharacter::LocalPlayer()->GetObject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enemyY);
        // Reviving comes before the subscription, because restoring health also raises the health
        // event and would be counted as a hit.
        Enemy()->Revive();
        std::vector<Hit> hits;
        const Subscription id = Enemy()->HealthChangedEvent.Subscribe(
            [&](float from, float to, bool critical, Object* source) {
                hits.push_back({from - to, critical, source});
            });
        Enemy()->GetTransform().SetPosition({0, c.enemyY, 10});
        // The wait outlasts the pistol's firing interval, so the next press fires at once and does
        // not have to wait.
        w.Seconds(0.3);
        shots.clear();
        pistol->TriggerPress();
        pistol->TriggerRelease();
        // No frame runs between the press and this check: a shot that is allowed is fired inside
        // TriggerPress.
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0].hit, c.hit) << "the player's own capsule around the eyes is not hit";
        EXPECT_EQ(shots[0].damage, c.damage);
        EXPECT_EQ(shots[0].critical, c.critical);
        if (c.hit) {
            ASSERT_EQ(hits.size(), 1u);
            EXPECT_EQ(hits[0].damage, c.damage);
            EXPECT_EQ(hits[0].critical, c.critical);
            EXPECT_EQ(hits[0].source, player);
            // The enemy was put at z = 10, and the distance is measured to the struck surface,
            // which is nearer than that.
            EXPECT_NEAR(shots[0].hitInfo.distance, 9.5f, 0.26f);
        } else {
            EXPECT_TRUE(hits.empty());
        }
        // The handler refers to this pass's local list of hits, so it has to be removed before
        // that list goes out of scope.
        Enemy()->HealthChangedEvent.Unsubscribe(id);
    }
}

// A head that is a box on the body's collider rather than a collider of its own: critical only
// where the shot crosses the box before it meets the body, and not once the head is gone.
TEST(FirearmBoxHead, AShotIsCriticalWhereItCrossesTheHeadBeforeTheBody) {
    TestWorld w;
    ASSERT_TRUE(test::LoadWeaponsScene(w, R"(,
        {"name": "Creature", "position": [0, 0, 10], "components": [{"type": "CharacterHealth"},
            {"type": "BoxCollider", "_size": [0.8, 1.2, 0.8], "_center": [0, 0.6, 0]}],
         "children": [{"name": "Head", "position": [0, 0.95, -0.3], "components": [
            {"type": "HeadHitbox", "_damageMultiplier": 2, "_size": [0.5, 0.35, 0.3]}]}]})"))
        << w.ContentError();
    // The scene's usual enemy is lifted far out of the line of fire, so that the shots can reach
    // the creature.
    w.Find("Enemy")->GetTransform().SetPosition({0, 100, 10});
    Object* creature = w.Find("Creature");
    Object* head = w.Find("Creature/Head");
    struct Case {
        const char* what;
        float eyeAbove;  // the eye's height over the creature's feet
        float yawDegrees;
        bool headShown;
        float damage;
        bool critical;
    };
    // The head box spans z -0.45 to -0.15 and the body's front is at -0.4, so from the front the
    // head is met 0.05 before the body. Turned by 180 degrees, the head lies at the far side and
    // the body is met first. With the head inactive, the same aim at the face gives plain body
    // damage.
    const Case cases[] = {
        {"the face", 0.95f, 0.0f, true, 50.0f, true},
        {"the body below", 0.4f, 0.0f, true, 25.0f, false},
        {"the back of the head, inside the body", 0.95f, 180.0f, true, 25.0f, false},
        {"the head of the dead", 0.95f, 0.0f, false, 25.0f, false},
    };
    Firearm* pistol = test::Equip(w, "Pistol")->GetComponent<Firearm>();
    std::vector<Firearm::Shot> shots;
    pistol->ShotFiredEvent.Subscribe([&](const Firearm::Shot& s) { shots.push_back(s); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the four shots would add up to 125 damage, more than the creature's 100
        // health.
        creature->GetComponent<CharacterHealth>()->Revive();
        head->SetActive(c.headShown);
        // The eyes are at height 0.5, so the creature is moved and not the aim: for 0.95 its feet
        // go to -0.45, which puts the centre of the head at eye level.
        creature->GetTransform().SetPositionAndRotation(
            {0, 0.5f - c.eyeAbove, 10},
            glm::angleAxis(glm::radians(c.yawDegrees), glm::vec3(0, 1, 0)));
        w.Seconds(0.3);
        shots.clear();
        pistol->TriggerPress();
        pistol->TriggerRelease();
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_TRUE(shots[0].hit);
        EXPECT_EQ(shots[0].damage, c.damage);
        EXPECT_EQ(shots[0].critical, c.critical);
    }
}

TEST_F(FirearmTest, TheCrosshairShowsWhatThePlayersWeaponCanHurtAndMarksItsHits) {
    struct Case {
        float enemyY;
        bool onTarget;
        bool critical;
    };
    // Head, body, above the head (nothing in range).
    const Case cases[] = {{-0.5f, true, true}, {0.5f, true, false}, {5.0f, false, false}};
    Firearm* pistol = Hold("Pistol");
    AimState& aim = w.GetEngine().Service<AimState>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enemyY);
        Enemy()->Revive();
        Enemy()->GetTransform().SetPosition({0, c.enemyY, 10});
        // Half a second lets the hit marker of the last case fade and the pistol's interval pass;
        // OnTarget is then read before a shot is fired.
        w.Seconds(0.5);
        EXPECT_EQ(aim.OnTarget(), c.onTarget);
        EXPECT_EQ(aim.HitMarker(), 0.0f) << "the last case's marker has faded";
        pistol->TriggerPress();
        pistol->TriggerRelease();
        if (c.onTarget) {
            // The marker is read straight after the shot, before a frame can fade it.
            EXPECT_GT(aim.HitMarker(), 0.9f);
            EXPECT_EQ(aim.LastHitCritical(), c.critical);
        } else {
            EXPECT_EQ(aim.HitMarker(), 0.0f) << "a miss marks nothing";
        }
    }
    // Out of range the crosshair stays plain.
    Enemy()->GetTransform().SetPosition({0, 0.5f, 60});
    // At 0.5 the height is that of the body case above, so distance alone takes the enemy off the
    // crosshair.
    w.Frames(2);
    EXPECT_FALSE(aim.OnTarget());
}

TEST_F(FirearmTest, SemiAutomaticFiresOncePerPressAndNoFasterThanTheInterval) {
    Firearm* pistol = Hold("Pistol");
    pistol->TriggerPress();
    w.Seconds(1.0);
    EXPECT_EQ(shots.size(), 1u) << "holding does not repeat";
    pistol->TriggerRelease();
    pistol->TriggerPress();
    EXPECT_EQ(shots.size(), 2u) << "a new press after the interval fires at once";
    pistol->TriggerRelease();
    // One frame passes after the last shot, so this press comes well inside the interval. It is
    // remembered while held: nothing after 0.2 s more, a shot by 0.3 s.
    w.Frames(1);
    pistol->TriggerPress();
    w.Seconds(0.2);
    EXPECT_EQ(shots.size(), 2u) << "a press inside the interval waits";
    w.Seconds(0.1);
    EXPECT_EQ(shots.size(), 3u) << "and fires once the interval is over, while still held";
    // Three shots out of a magazine of six.
    EXPECT_EQ(pistol->Magazine(), 3);
}

TEST_F(FirearmTest, AutomaticRepeatsAtTheIntervalWhileHeldAndDrawsStraightFromThePool) {
    Firearm* rifle = Hold("Rifle");
    rifle->TriggerPress();
    w.Seconds(0.55);
    // The step ends at 0.55 s, between two shots, so the count does not hang on how a frame falls
    // at exactly 0.5 s.
    EXPECT_EQ(shots.size(), 6u) << "at 0, 0.1, ... 0.5 s";
    rifle->TriggerRelease();
    w.Seconds(0.5);
    EXPECT_EQ(shots.size(), 6u);
    // The rifle has no reload step between: six shots leave 14 in the pool, one round taken for
    // each.
    EXPECT_EQ(rifle->AmmoPool()->CurrentAmmo(), 14);
    // The rifle does 5 damage, doubled on the head, so six hits cost 60 of the 100 health.
    EXPECT_EQ(Enemy()->CurrentHealth(), 100.0f - 6 * 2 * 5.0f) << "all in the head";
}

TEST_F(FirearmTest, ReloadTakesItsTimeAndFillsTheMagazineFromThePool) {
    Firearm* pistol = Hold("Pistol");
    for (int i = 0; i < 4; ++i) {
        pistol->TriggerPress();
        pistol->TriggerRelease();
        w.Seconds(0.3);
    }
    ASSERT_EQ(pistol->Magazine(), 2);
    int reloads = 0;
    pistol->ReloadEvent.Subscribe([&] { ++reloads; });
    EXPECT_TRUE(pistol->Reload());
    EXPECT_FALSE(pistol->Reload()) << "already reloading";
    // A press during the reload, let go before it ends, must neither fire at once nor be kept for
    // later.
    pistol->TriggerPress();
    pistol->TriggerRelease();
    w.Seconds(1.4);
    EXPECT_EQ(shots.size(), 4u) << "no shots while reloading";
    // At 1.4 s the reload still runs and no round has moved yet; magazine and pool change together
    // when it finishes, before 1.6 s.
    EXPECT_EQ(pistol->Magazine(), 2);
    EXPECT_EQ(pistol->ReserveAmmo(), 10);
    w.Seconds(0.2);
    EXPECT_FALSE(pistol->IsReloading());
    EXPECT_EQ(pistol->Magazine(), 6);
    // The magazine goes from 2 to 6, so the reload takes four rounds and the pool drops from 10 to
    // 6.
    EXPECT_EQ(pistol->ReserveAmmo(), 6);
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(pistol->Reload()) << "full";

    // This leaves 3 in the pool, fewer than an empty magazine needs, for the partial reload
    // further down.
    pistol->AmmoPool()->Remove(3);
    for (int i = 0; i < 6; ++i) {
        pistol->TriggerPress();
        pistol->TriggerRelease();
        w.Seconds(0.3);
    }
    pistol->TriggerPress();  // empty: starts a reload by itself
    pistol->TriggerRelease();
    EXPECT_TRUE(pistol->IsReloading());
    w.Seconds(1.6);
    EXPECT_EQ(pistol->Magazine(), 3) << "the pool had only 3";
    EXPECT_EQ(pistol->ReserveAmmo(), 0);
    // Four shots before the reload and six after it; the press on the empty magazine started a
    // reload and fired nothing.
    EXPECT_EQ(shots.size(), 10u);
}

TEST_F(FirearmTest, AnEmptyGunDoesNotFire) {
    for (const char* templ : {"Pistol", "Rifle"}) {
        SCOPED_TRACE(templ);
        Firearm* firearm = Hold(templ);
        SharedAmmoPool* pool = firearm->AmmoPool();
        // The pool is emptied before the magazine. Were rounds left in it, pressing the trigger on
        // an empty pistol would start a reload, and the checks below would fail.
        pool->Remove(pool->CurrentAmmo());
        while (firearm->Magazine() > 0) {
            firearm->TriggerPress();
            firearm->TriggerRelease();
            w.Seconds(0.3);
        }
        // The shots that drained the magazine are dropped, so what follows counts just the presses
        // on an empty gun.
        shots.clear();
        firearm->TriggerPress();
        w.Seconds(0.5);
        firearm->TriggerRelease();
        EXPECT_TRUE(shots.empty());
        EXPECT_FALSE(firearm->IsReloading());
        EXPECT_FALSE(firearm->Reload());
    }
}

TEST_F(FirearmTest, PuttingTheGunAwayCancelsItsReloadTriggerAndAim) {
    Firearm* pistol = Hold("Pistol");
    pistol->TriggerPress();
    pistol->TriggerRelease();
    w.Seconds(0.3);
    pistol->SetAiming(true);
    ASSERT_TRUE(pistol->Reload());
    // Equipped without Hold, so the rifle's shots would not be recorded and the count at the end
    // belongs to the pistol alone.
    test::Equip(w, "Rifle");
    EXPECT_FALSE(pistol->GetObject().ActiveSelf());
    EXPECT_FALSE(pistol->IsReloading());
    EXPECT_FALSE(pistol->IsAiming());
    // Longer than a whole reload, so one that had merely been paused or left running would show in
    // the numbers: 5 rounds after one shot, and a pool still at 10.
    w.Seconds(2.0);
    EXPECT_EQ(pistol->Magazine(), 5);
    EXPECT_EQ(pistol->ReserveAmmo(), 10);
    pistol->TriggerPress();
    EXPECT_EQ(shots.size(), 1u) << "a gun out of the hands does not fire";
}

TEST_F(FirearmTest, ADeadWielderDoesNotFire) {
    Firearm* pistol = Hold("Pistol");
    // The player dies with the gun still in hand, so the refusal comes from the wielder's state
    // and not from the gun being put away.
    FpsCharacter::LocalPlayer()->Health()->AddDamage(1000.0f);
    pistol->TriggerPress();
    w.Frames(2);
    EXPECT_TRUE(shots.empty());
}

TEST_F(FirearmTest, MouseButtonsAndRDriveTheSelectedFirearmThroughTheBindings) {
    Firearm* pistol = Hold("Pistol");
    w.Tap(Key::Mouse0);
    w.Frames(1);
    EXPECT_EQ(shots.size(), 1u);
    w.Press(Key::Mouse1);
    w.Frames(1);
    EXPECT_TRUE(pistol->IsAiming());
    w.Release(Key::Mouse1);
    w.Frames(1);
    EXPECT_FALSE(pistol->IsAiming());
    w.Tap(Key::R);
    w.Frames(1);
    EXPECT_TRUE(pistol->IsReloading());
    // The reload has to finish first, or the shot after rebinding would be held back by it and not
    // by the binding.
    w.Seconds(1.6);

    InputBindings::Current().Rebind(InputBindings::Fire, Key::F);
    // The old button must have stopped firing once F has taken over the action.
    w.Tap(Key::Mouse0);
    w.Frames(1);
    EXPECT_EQ(shots.size(), 1u);
    w.Tap(Key::F);
    w.Frames(1);
    EXPECT_EQ(shots.size(), 2u);
}

TEST_F(FirearmTest, HeldFireThroughInputStopsWhenTheButtonComesUp) {
    Hold("Rifle");
    w.Press(Key::Mouse0);
    w.Seconds(0.25);
    w.Release(Key::Mouse0);
    w.Seconds(0.5);
    // Shots fall at 0, 0.1 and 0.2 s; the release at 0.25 s stops the fourth.
    EXPECT_EQ(shots.size(), 3u);
}

TEST_F(FirearmTest, AMenuTakingTheFocusLetsGoOfTheTriggerAndAim) {
    Firearm* rifle = Hold("Rifle");
    w.Press(Key::Mouse0);
    w.Press(Key::Mouse1);
    w.Seconds(0.15);
    // Shots at 0 and 0.1 s; the button stays down from here until after the menu has closed.
    ASSERT_EQ(shots.size(), 2u);
    ASSERT_TRUE(rifle->IsAiming());
    InputFocus& focus = InputFocus::Current();
    const InputFocus::ContextId menu = focus.Push("Shop");
    // Checked with no frame in between: pushing the context itself lets go of trigger and aim.
    EXPECT_FALSE(rifle->IsTriggerHeld());
    EXPECT_FALSE(rifle->IsAiming());
    w.Seconds(0.5);
    EXPECT_EQ(shots.size(), 2u);
    focus.Pop(menu);
    w.Seconds(0.5);
    EXPECT_EQ(shots.size(), 2u) << "a button held through the menu needs a new press";
    w.Release(Key::Mouse0);
    w.Frames(1);
    w.Press(Key::Mouse0);
    w.Frames(1);
    EXPECT_EQ(shots.size(), 3u);
}

TEST_F(FirearmTest, CharacterHealthIsADamageHandler) {
    CharacterHealth* health = FpsCharacter::LocalPlayer()->Health();
    DamageHandler& handler = *health;
    // The call goes through the base type, as a caller that knows just the handler would make it.
    // The critical flag does not raise the damage here, so 30 is taken from 100, and a null source
    // is accepted.
    handler.AddDamage(30.0f, true, nullptr);
    EXPECT_EQ(health->CurrentHealth(), 70.0f);
}

}  // namespace
}  // namespace islands
