/*
 * Drives the game scene through its central services and checks what reaches the player: sounds,
 * saved values, cursor, camera shake, ambient light and the two music tracks. Tests act through
 * singletons, raised events or key taps, then run frames or seconds so that timed effects can
 * advance. Fades and shakes are sampled in the middle and again just after they should have ended.
 * Most results are read back from the store, the platform or an engine service rather than from
 * the object that was called.
 */
#include "audio/SoundPlayer.h"
#include "core/GameController.h"
#include "core/Linker.h"
#include "core/MyUtility.h"
#include "core/PlayerData.h"
#include "economy/ResourceManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/RenderSettings.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/fps/CameraShake.h"
#include "platform/fps/CharacterHealth.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/fps/InputSettings.h"
#include "platform/fps/SoloGameMode.h"
#include "support/GameScene.h"

#include <limits>

namespace islands {
namespace {

using GameControllerTest = test::GameScene;

TEST_F(GameControllerTest, RespawnWithoutDeathRaisesTheEventAndSavesButPlaysNothing) {
    int respawns = 0;
    GameController::Instance()->RespawnEvent().Subscribe([&] { ++respawns; });
    // With the key removed, its presence after the respawn can come from nothing but a new save of
    // the inventory held in memory.
    store.DeleteKey("InventoryItemAmount_AidKit");
    // The mode's event is raised by hand with no death before it, so the killed flag is not set
    // and the respawn sound has to stay silent.
    SoloGameMode::Instance()->RespawnEvent.Raise();
    EXPECT_EQ(respawns, 1);
    EXPECT_TRUE(store.HasKey("InventoryItemAmount_AidKit"))
        << "the inventory is saved at a respawn";
    EXPECT_EQ(w.TimesPlayed("Respawn"), 0);
}

TEST_F(GameControllerTest, RespawnAfterADeathPlaysTheSoundAndClearsTheFlag) {
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    ASSERT_NE(player, nullptr);
    player->Health()->AddDamage(std::numeric_limits<float>::infinity());
    EXPECT_TRUE(GameController::Instance()->IsKilled());
    // The respawn comes on its own within this time. The test raises no event for it.
    w.Seconds(2.5);
    EXPECT_TRUE(player->IsAlive());
    EXPECT_FALSE(GameController::Instance()->IsKilled());
    EXPECT_EQ(w.TimesPlayed("Respawn"), 1);
}

// The order is observed from inside the change event, because the final counts alone would look
// the same whatever order the grants came in.
TEST_F(GameControllerTest, TheTKeyGrantsTheDebugResourcesInOrder) {
    std::vector<std::string> seen;
    ResourceManager* rm = ResourceManager::Instance();
    rm->ResourcesCountChangedEvent().Subscribe(rm->LifeToken(), [&] {
        std::string s;
        // One digit for each resource, 1 once it is above zero. "1100" therefore means that wood
        // and stone have arrived while planks and money have not.
        for (ResourceType m :
             {ResourceType::Wood, ResourceType::Stone, ResourceType::Planks, ResourceType::Money})
            s += rm->GetResourceCount(m) ? "1" : "0";
        seen.push_back(s);
    });
    w.Tap(Key::T);
    w.Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"1000", "1100", "1110", "1111"}))
        << "Wood, Stone, Planks, then Money";
    for (const char* key : {"PlayerResourceWood", "PlayerResourceStone", "PlayerResourcePlanks"})
        EXPECT_EQ(store.GetInt(key), 1000) << key;
    // Money is granted ten times as much as the other three.
    EXPECT_EQ(store.GetInt("PlayerResourceMoney"), 10000);
}

// Pausing sets three things together: time scale, cursor visibility and cursor lock. The second
// half checks that unpausing puts every one of them back.
TEST_F(GameControllerTest, PauseStopsTimeAndFreesTheCursor) {
    GameController::Instance()->Pause(true);
    EXPECT_EQ(w.GetEngine().GetTime().TimeScale(), 0.0f);
    EXPECT_TRUE(w.GetEngine().GetPlatform().CursorVisible());
    EXPECT_FALSE(w.GetEngine().GetPlatform().CursorLocked());
    GameController::Instance()->Pause(false);
    EXPECT_EQ(w.GetEngine().GetTime().TimeScale(), 1.0f);
    EXPECT_FALSE(w.GetEngine().GetPlatform().CursorVisible());
    EXPECT_TRUE(w.GetEngine().GetPlatform().CursorLocked());
}

TEST_F(GameControllerTest, SensitivityFollowsTheRatioOnlyOnPhones) {
    // The ratio of 2 lies inside the range PlayerData accepts, so it is stored unchanged.
    PlayerData::SetSenseRatio(2.0f);
    InputSettings& input = w.GetEngine().Service<InputSettings>();
    const float before = input.HorizontalSensitivity();
    GameController::UpdateSense();
    // Off a phone the update must leave the sensitivity exactly as it was, hence the plain
    // equality.
    EXPECT_EQ(input.HorizontalSensitivity(), before);
    w.GetEngine().GetPlatform().SetIsMobile(true);
    GameController::UpdateSense();
    // The ratio of 2 times 0.01 gives 0.02, the same on both axes.
    EXPECT_FLOAT_EQ(input.HorizontalSensitivity(), 0.02f);
    EXPECT_FLOAT_EQ(input.VerticalSensitivity(), 0.02f);
}

TEST_F(GameControllerTest, ANewChunkPlaysItsSoundAndSavesTheInventory) {
    // Removes the stored amount but not the inventory in memory, which still holds 7. Reading 7
    // back below shows that unlocking a chunk wrote it again.
    store.DeleteKey("InventoryItemAmount_ShotgunAmmo");
    GameController::Instance()->OnNewChunkUnlocked();
    w.Frames(1);
    EXPECT_EQ(w.TimesPlayed("ChunkAppear"), 1);
    EXPECT_EQ(store.GetInt("InventoryItemAmount_ShotgunAmmo"), 7);
}

TEST_F(GameControllerTest, DialogueLanguageComesFromTheSystemLanguage) {
    // A second world is needed because the fixture's scene is already up. The system language has
    // to be set before the content and scene load, as that is when the dialogue language is
    // picked.
    test::TestWorld other;
    other.GetEngine().GetPlatform().SetSystemLanguage("Russian");
    ASSERT_TRUE(other.LoadBuiltInContent());
    ASSERT_TRUE(other.LoadScene("Default"));
    other.Frames(1);
    EXPECT_EQ(other.GetEngine().Service<DialogueSystem>().Language(), "ru");
}

// Both directions aim at a colour derived from the captured base, not from the colour on screen.
// Darkening goes to 0.8 of the base and the way back ends on the base itself, so repeated changes
// do not drift.
TEST_F(GameControllerTest, EnvironmentColourTargetsTheCapturedColour) {
    Linker* linker = Linker::Instance();
    RenderSettings& render = w.GetEngine().Service<RenderSettings>();
    const glm::vec4 base = linker->AmbientDefaultColor();
    linker->SetEnvironmentColor(1.0f, true);
    // The waits run a tenth of a second past the 1.0 and 0.5 passed in, so the colour has settled
    // when it is read.
    w.Seconds(1.1);
    EXPECT_NEAR(render.AmbientLight().a, base.a * 0.8f, 1e-5f) << "alpha darkens too";
    EXPECT_NEAR(render.AmbientLight().r, base.r * 0.8f, 1e-5f);
    linker->SetEnvironmentColor(0.5f, false);
    w.Seconds(0.6);
    EXPECT_NEAR(render.AmbientLight().g, base.g, 1e-5f);
}

TEST_F(GameControllerTest, TheJKeyAndShakeCameraShakeThePlayerCamera) {
    CameraShake* shake = Linker::Instance()->CamShake();
    ASSERT_NE(shake, nullptr);
    w.Tap(Key::J);
    w.Frames(2);
    // Sampled two frames after the key, while the shake is still strong. After another 2.1 s it
    // must be exactly zero, not merely small.
    EXPECT_GT(shake->CurrentStrength(), 2.5f);
    w.Seconds(2.1);
    EXPECT_EQ(shake->CurrentStrength(), 0.0f);
}

// The two tracks cross over two seconds of real time, also behind a pausing panel; one that
// comes back before it has faded out turns round where it is instead of starting again.
TEST_F(GameControllerTest, TheNormalTrackRisesOutOfSilenceAsTheGameComesUp) {
    // The track already started while the fixture brought the scene up, so the first readings are
    // taken at the very beginning of its fade.
    auto* calm = w.Find<SoundPlayer>("GameServices/Sounds/AmbienceDefault");
    ASSERT_NE(calm, nullptr);
    EXPECT_EQ(w.TimesPlayed("AmbienceDefault"), 1);
    EXPECT_TRUE(calm->Source()->IsPlaying());
    EXPECT_LT(calm->Source()->Volume(), 0.1f) << "cut in at full volume after the menu";
    w.Seconds(1.0);
    // Half way through a two second fade to 0.5 the volume should be near 0.25. The bounds are
    // wide enough not to depend on the exact frame.
    EXPECT_GT(calm->Source()->Volume(), 0.15f);
    EXPECT_LT(calm->Source()->Volume(), 0.4f);
    w.Seconds(1.5);
    EXPECT_NEAR(calm->Source()->Volume(), 0.5f, 1e-4f);
    // Still one start: the fade changes the volume of a playing track and does not start it again.
    EXPECT_EQ(w.TimesPlayed("AmbienceDefault"), 1);
}

TEST_F(GameControllerTest, AmbiencesCrossFadeForTheBossFight) {
    w.Seconds(2.5);  // past the fade in the game starts with
    w.Frames(1);
    // Kept as a baseline so that later checks can count new starts from here.
    const int defaultStarts = w.TimesPlayed("AmbienceDefault");
    EXPECT_GE(defaultStarts, 1) << "the normal ambience plays from the start";
    auto* calm = w.Find<SoundPlayer>("GameServices/Sounds/AmbienceDefault");
    auto* fight = w.Find<SoundPlayer>("GameServices/Sounds/AmbienceFantom");
    ASSERT_TRUE(calm && fight);
    const float calmVolume = calm->Source()->Volume();
    ASSERT_GT(calmVolume, 0.0f);
    // With game time stopped, the fade can advance only on real time. A fade driven by scaled time
    // would leave both volumes where they are.
    w.GetEngine().SetTimeScale(0.0f);
    Linker::Instance()->SetFantomMusic(true);
    w.Seconds(1.0);
    EXPECT_EQ(w.TimesPlayed("AmbienceFantom"), 1);
    EXPECT_TRUE(calm->Source()->IsPlaying()) << "cut instead of faded";
    // Half way, the fight track is near 0.3 of its 0.6, and the calm one near half of its own
    // volume, well below the 0.8 limit.
    EXPECT_GT(fight->Source()->Volume(), 0.1f);
    EXPECT_LT(calm->Source()->Volume(), calmVolume * 0.8f);
    w.Seconds(1.5);
    EXPECT_FALSE(calm->Source()->IsPlaying());
    EXPECT_NEAR(fight->Source()->Volume(), 0.6f, 1e-4f);
    // Once faded out the track is stopped and its volume put back, because a stopped source at
    // zero would have nothing to rise to the next time.
    EXPECT_NEAR(calm->Source()->Volume(), calmVolume, 1e-4f) << "a later start would be quiet";

    w.GetEngine().SetTimeScale(1.0f);
    Linker::Instance()->SetFantomMusic(false);
    // A quarter of the fade: the calm track had stopped, so it counts a new start, while the fight
    // track is still audible and can be turned round.
    w.Seconds(0.5);
    EXPECT_EQ(w.TimesPlayed("AmbienceDefault"), defaultStarts + 1);
    Linker::Instance()->SetFantomMusic(true);  // back before the fight track has gone
    w.Seconds(2.5);
    EXPECT_EQ(w.TimesPlayed("AmbienceFantom"), 1) << "restarted instead of turned round";
    EXPECT_NEAR(fight->Source()->Volume(), 0.6f, 1e-4f);
    EXPECT_FALSE(calm->Source()->IsPlaying());
}

TEST(MyUtility, RandomStringsAvoidZAndNeglectYFlattens) {
    test::TestWorld w;
    EXPECT_EQ(MyUtility::GetRandomString(0), "");
    std::string all;
    // 200 strings of 8 letters make 1600 draws. If z were in the range, its absence from so many
    // would be practically impossible.
    for (int i = 0; i < 200; ++i) all += MyUtility::GetRandomString(8);
    EXPECT_EQ(all.size(), 1600u);
    EXPECT_EQ(all.find_first_of("zZ"), std::string::npos);
    EXPECT_NE(all.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXY"), std::string::npos);
    EXPECT_NE(all.find_first_of("abcdefghijklmnopqrstuvwxy"), std::string::npos);
    // A purely vertical vector has no length left once y is dropped. The result must be zero, not
    // the outcome of a division by zero.
    EXPECT_EQ(MyUtility::NeglectY({0, 5, 0}), glm::vec3(0.0f));
    // Without y the vector is (3, 0, 4) with length 5, so it is also normalised: 3/5 and 4/5.
    EXPECT_EQ(MyUtility::NeglectY({3, 9, 4}), glm::vec3(0.6f, 0.0f, 0.8f));
}

}  // namespace
}  // namespace islands
