/*
 * Plays out transfers, pickups, the HUD counter and the station's sound in simulated time,
 * advanced by frames or seconds, and checks the state at moments chosen on either side of an
 * expected change. Most tests run in the full game scene, where other objects can use the same
 * flight views, so the transfer tests first record the views already present and judge only the
 * new ones. Sounds are checked through play counts and source volumes. The money burst instead
 * builds a small scene of its own from JSON.
 */
#include "audio/SoundPlayer.h"
#include "economy/MoneySpawnAnimator.h"
#include "economy/Receiver.h"
#include "economy/ResourceIndicator.h"
#include "economy/ResourceManager.h"
#include "economy/ResourceTransferAnimView.h"
#include "economy/ResourceTransferAnimator.h"
#include "economy/StationAreaTrigger.h"
#include "harvesting/Health.h"
#include "harvesting/MaterialSource.h"
#include "harvesting/MaterialSourcePartView.h"
#include "harvesting/MyCharacter.h"
#include "platform/audio/AudioSource.h"
#include "platform/fps/FpsCharacter.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "support/GameScene.h"

#include <algorithm>

namespace islands {
namespace {

using TransferAndHud = test::GameScene;

TEST_F(TransferAndHud, ADeliveryFliesItsPiecesToTheTargetWithinTheirTimes) {
    Object* target = w.Create("Target");
    target->GetTransform().SetPosition({0, 2, 5});
    auto* animator = w.Find<ResourceTransferAnimator>("Player");
    ASSERT_NE(animator, nullptr);
    // Only the pieces of this transfer count, not pickups that fly the same way.
    std::vector<ResourceTransferAnimView*> before;
    // This snapshot has to come before the transfer starts, or its own pieces would be filtered
    // out below.
    w.GetScene().FindComponents(before);
    // The piece count grows with the logarithm of the amount: log2 of 100 is about 6.64, rounded
    // up to 7.
    animator->TransferResource(ResourceType::Wood, 100, target->GetTransform());
    // 7 pieces for 100 units; spaced closer than a frame, they leave one a frame.
    w.Frames(7);
    std::vector<ResourceTransferAnimView*> pieces;
    w.GetScene().FindComponents(pieces);
    std::erase_if(pieces, [&](auto* p) { return std::ranges::find(before, p) != before.end(); });
    ASSERT_EQ(pieces.size(), 7u);
    int ends = 0;
    // Subscribed while the pieces are still in flight, since an end raised earlier would be
    // missed. Each subscription is tied to the life of its own piece.
    for (auto* p : pieces) p->TransferEndEvent.Subscribe(p->LifeToken(), [&] { ++ends; });
    target->GetTransform().SetPosition({3, 2, 5});  // a moving target is followed
    w.Seconds(0.12);
    EXPECT_EQ(ends, 0) << "no flight is shorter than half the time";
    w.Seconds(1.0);
    EXPECT_EQ(ends, 7) << "one end per piece, each within twice the time";
    pieces.clear();
    w.GetScene().FindComponents(pieces);
    // Back to the starting number: a piece that has landed leaves the scene, so its view must not
    // be used afterwards.
    EXPECT_EQ(pieces.size(), before.size());
}

// Through the island itself: the player who walks into the receiver with 12 wood sends
// ceil(log2 12) = 4 pieces from the chest to the receiver's entry, and they all arrive.
TEST_F(TransferAndHud, WalkingIntoTheReceiverFliesTheDeliveredPiecesToIt) {
    ASSERT_NE(MyCharacter::Instance()->PlayerTransferAnimator(), nullptr);
    ResourceManager::Instance()->AddResource(ResourceType::Wood, 12);
    auto* receiver = w.Find<Receiver>("Island/Chunk0/View/Receiver");
    ASSERT_NE(receiver, nullptr);
    ASSERT_TRUE(receiver->IsInitialised());
    const glm::vec3 at = receiver->GetTransform().Position();
    FpsCharacter* player = FpsCharacter::LocalPlayer();
    // Starts 4 units short of the receiver, so that the delivery is set off by the walk and not by
    // the teleport. The two frames let the scene settle before the views are recorded.
    player->Teleport(at + glm::vec3(0, 0, -4), glm::quat(1, 0, 0, 0));
    w.Frames(2);
    // Views already in the scene (a collectable's own flight) are not delivered pieces.
    std::vector<ResourceTransferAnimView*> standing;
    w.GetScene().FindComponents(standing);
    // Searches the scene anew on each call, so it can show in turn that nothing was sent yet, that
    // pieces are flying and that they are gone.
    auto delivered = [&] {
        std::vector<ResourceTransferAnimView*> all, fresh;
        w.GetScene().FindComponents(all);
        for (auto* p : all) {
            if (std::find(standing.begin(), standing.end(), p) == standing.end())
                fresh.push_back(p);
        }
        return fresh;
    };
    ASSERT_TRUE(delivered().empty());
    // Steps of 0.1 for at most 60 frames cover 6 units, enough to get past the receiver's position
    // from 4 units away. The loop ends as soon as the wood is spent, and the check after it
    // catches a walk that never triggered the delivery.
    for (int i = 0; i < 60 && ResourceManager::Instance()->GetResourceCount(ResourceType::Wood);
         ++i) {
        player->Teleport(player->GetTransform().Position() + glm::vec3(0, 0, 0.1f),
                         glm::quat(1, 0, 0, 0));
        w.Frames(1);
    }
    ASSERT_EQ(ResourceManager::Instance()->GetResourceCount(ResourceType::Wood), 0);
    // Long enough for all four pieces to have set off, yet short enough that none has landed;
    // otherwise the count or the end events would come up short.
    w.Seconds(0.2);
    std::vector<ResourceTransferAnimView*> pieces = delivered();
    ASSERT_EQ(pieces.size(), static_cast<std::size_t>(ResourceTransferAnimator::PieceCount(12)));
    int ends = 0;
    for (auto* p : pieces) {
        EXPECT_TRUE(p->IsFlying());
        p->TransferEndEvent.Subscribe(p->LifeToken(), [&] { ++ends; });
    }
    w.Seconds(1.2);
    EXPECT_EQ(ends, 4);
    EXPECT_TRUE(delivered().empty());
}

// A tree the vacuum breaks bursts into its three pieces, which then fly into the player's
// chest and each play the collect sound there, instead of hiding where they lie.
TEST_F(TransferAndHud, ABrokenTreesPiecesFlyIntoThePlayerAndPlayTheCollectSound) {
    // Puts the player within the vacuum's reach of this tree; no further input is needed to break
    // it in the time below.
    FpsCharacter::LocalPlayer()->Teleport({-5.0f, 0, -10.6f}, glm::quat(1, 0, 0, 0));
    auto* tree = w.Find<MaterialSource>("Island/Chunk0/View/Tree0");
    ASSERT_NE(tree, nullptr);
    w.Seconds(1.3);
    ASSERT_TRUE(tree->HealthComponent()->IsDead());
    w.Frames(1);
    // Taken just after the break, so the difference at the end leaves out collect sounds played
    // earlier in the scene.
    const int playedAtBreak = w.TimesPlayed("PieceArrive");
    std::vector<MaterialSourcePartView*> parts;
    tree->GetObject().GetComponentsInChildren(parts, true);
    ASSERT_EQ(parts.size(), 3u);
    w.Seconds(3.0);
    // The chest is looked up after the flight, so the pieces are measured against where it is now.
    const glm::vec3 chest = w.Find("Player/Chest")->GetTransform().Position();
    for (MaterialSourcePartView* part : parts) {
        EXPECT_LT(glm::distance(part->GetTransform().Position(), chest), 0.2f);
        EXPECT_FALSE(part->Rend()->Enabled()) << "hidden once it arrived";
    }
    EXPECT_EQ(w.TimesPlayed("PieceArrive") - playedAtBreak, 3) << "one collect sound per piece";
    // An absolute count, unlike the one above: it would also fail if a second source had broken
    // during the run.
    EXPECT_EQ(w.TimesPlayed("SourceBreak"), 1) << "and one for the break";
}

TEST(MoneySpawnAnimator, ABurstOfFiveViewsIsGoneThreePointOneSecondsLater) {
    test::TestWorld w;
    std::string views, list;
    // Builds five inactive views, V0 to V4, and the matching list of their scene paths for the
    // animator. The comma goes before each entry except the first, which keeps the JSON valid.
    for (int i = 0; i < 5; ++i) {
        views += std::string(i ? "," : "") + R"({"name": "V)" + std::to_string(i) +
                 R"(", "active": false, "components": [{"type": "ResourceTransferAnimView"}]})";
        list += std::string(i ? "," : "") + R"("Creature/Burst/V)" + std::to_string(i) + R"(")";
    }
    w.File("scenes/S.json",
           R"({"objects": [
        {"name": "Player", "tag": "Player", "position": [0, 0, 10], "components": [{"type": "FpsCharacter"}]},
        {"name": "Creature", "children": [{"name": "Burst", "components": [{"type": "MoneySpawnAnimator", "_moneyViews": [)" +
               list +
               R"(], "_spawnSphereRadius": 1, "_spawnAnimTimeMin": 0.3, "_spawnAnimTimeMax": 0.6,
           "_collectDelay": 1, "_collectAnimTime": 0.5, "_collectDelayEachView": 0.1}], "children": [)" +
               views + "]}]}]}");
    // The scene file has to be written before the content is loaded, and the content before the
    // scene is opened by name.
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("S"));
    auto* burst = w.Find<MoneySpawnAnimator>("Creature/Burst");
    ASSERT_NE(burst, nullptr);
    EXPECT_NEAR(burst->LifeTime(), 3.1f, 1e-5f);
    burst->SpawnMoney();
    // Destroying an object takes its children with it, so the burst survives only because spawning
    // detached it. From here it is found at the root as "Burst", no longer under "Creature".
    w.GetEngine().DestroyImmediate(w.Find("Creature"));  // the burst has left its carrier
    ASSERT_NE(w.Find("Burst"), nullptr);
    EXPECT_TRUE(w.Find("Burst/V0")->ActiveSelf());
    // The two waits bracket the 3.1 s life time: still there at 3.0 s, gone at 3.15 s.
    w.Seconds(3.0);
    EXPECT_NE(w.Find("Burst"), nullptr);
    w.Seconds(0.15);
    EXPECT_EQ(w.Find("Burst"), nullptr);
}

TEST_F(TransferAndHud, TheHudCountsEachHoldingUpFromZero) {
    // The scene has to start again after the store is written, because the ledger takes its
    // holdings at creation.
    store.SetInt("PlayerResourceWood", 250);
    Start();  // the scene starts again with 250 Wood
    auto* text = w.Find<Text>("Hud/Wood/Count");
    ASSERT_NE(text, nullptr);
    EXPECT_LT(std::stoi(text->String()), 250) << "counting, not there yet";
    w.Seconds(1.0);
    EXPECT_EQ(text->String(), "250");
    // A later gain counts on from the number shown, not from zero again: half a second in, the
    // text lies strictly between 250 and 300.
    ResourceManager::Instance()->AddResource(ResourceType::Wood, 50);
    w.Seconds(0.5);
    const int halfway = std::stoi(text->String());
    EXPECT_GT(halfway, 250);
    EXPECT_LT(halfway, 300);
    w.Seconds(0.6);
    EXPECT_EQ(text->String(), "300");
}

TEST_F(TransferAndHud, TheStationAmbienceSwapsTwoSecondsAfterEntering) {
    auto* station = w.Find<StationAreaTrigger>("Island/Chunk0/View/Station");
    ASSERT_NE(station, nullptr);
    Object* player = w.Find("Player");
    // The trigger callbacks are called directly with the player object, so the timing doesn't
    // depend on the player's movement.
    station->OnTriggerEnter(*player);
    w.Seconds(1.0);
    station->OnTriggerExit(*player);  // leaving within the delay cancels the swap
    station->OnTriggerEnter(*player);
    // Now 2.5 s after the first entry but only 1.5 s after the second. A first countdown that
    // survived the exit would have fired already, so silence here shows it was cancelled. The next
    // wait reaches 2.1 s, just past the delay.
    w.Seconds(1.5);
    EXPECT_EQ(w.TimesPlayed("StationAmbience"), 0) << "only the start's ambience so far";
    w.Seconds(0.6);
    EXPECT_EQ(w.TimesPlayed("StationAmbience"), 1) << "the station's machines now hum";
}

TEST_F(TransferAndHud, TheStationAndTheIslandsMusicCrossOverInsteadOfCutting) {
    auto* station = w.Find<StationAreaTrigger>("Island/Chunk0/View/Station");
    auto* music = w.Find<SoundPlayer>("GameServices/Sounds/AmbienceDefault");
    auto* machines = w.Find<SoundPlayer>("GameServices/Sounds/StationAmbience");
    ASSERT_TRUE(station && music && machines);
    Object* player = w.Find("Player");
    w.Seconds(2.5);  // the music has come up
    // The music has already started at least once with the scene, so its restart is measured
    // against this count.
    const int musicStarts = w.TimesPlayed("AmbienceDefault");
    station->OnTriggerEnter(*player);
    // The bounds are loose on purpose, to hold at any frame near the middle. The machines rest at
    // 0.35 and the music at 0.5, so an even fade would put them near 0.175 and 0.25 here.
    w.Seconds(StationAreaTrigger::Delay + 0.75);  // half way through the authored 1.5 s
    EXPECT_TRUE(music->Source()->IsPlaying()) << "cut instead of faded";
    EXPECT_TRUE(machines->Source()->IsPlaying());
    EXPECT_GT(machines->Source()->Volume(), 0.05f);
    EXPECT_LT(machines->Source()->Volume(), 0.3f);
    EXPECT_LT(music->Source()->Volume(), 0.4f);
    // Brings the fade to 1.75 s, past its 1.5 s. The outgoing source must then be stopped, not
    // left playing at zero volume.
    w.Seconds(1.0);
    EXPECT_FALSE(music->Source()->IsPlaying());
    EXPECT_NEAR(machines->Source()->Volume(), 0.35f, 1e-4f);

    // And out again: the machines go down as the music comes back up.
    station->OnTriggerExit(*player);
    w.Seconds(StationAreaTrigger::Delay + 0.75);
    // The music stopped when it had faded out, so coming back is one new start, not a change of
    // volume on a source still playing.
    EXPECT_EQ(w.TimesPlayed("AmbienceDefault"), musicStarts + 1);
    EXPECT_TRUE(machines->Source()->IsPlaying()) << "cut instead of faded";
    EXPECT_GT(music->Source()->Volume(), 0.1f);
    EXPECT_LT(music->Source()->Volume(), 0.4f);
    w.Seconds(1.0);
    EXPECT_NEAR(music->Source()->Volume(), 0.5f, 1e-4f);
    EXPECT_FALSE(machines->Source()->IsPlaying());
}

}  // namespace
}  // namespace islands
