/*
 * Checks how a sound component creates, configures and starts its audio source, by loading small
 * JSON scenes and reading the result from the source and from a recording backend. Most tests
 * build one object with the Player helper, call Play or Init, then compare the source with the
 * JSON fields or the arguments. Two kinds of source are covered: one made on demand as a child,
 * and one named by _customSource, which keeps its own settings on Play. The backend is read only
 * after frames have been stepped.
 */
#include "audio/SoundPlayer.h"

#include "GameAudioWorld.h"
#include "platform/audio/AudioSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace islands {
namespace {

using test::GameAudioWorld;

// Returns the JSON of one object at (3, 0, 4), which is sqrt(9 + 16) = 5 from the origin; the
// volume test depends on that distance. The fields text goes in after the component's type with
// its comma added here, so it must not begin with one and may be empty. The extra text lands
// behind the component's closing brace, so it has to bring its own leading comma.
std::string Player(const std::string& name, const std::string& fields,
                   const std::string& extra = "") {
    return R"({"name": ")" + name +
           R"(", "position": [3, 0, 4], "components": [{"type": "SoundPlayer")" +
           (fields.empty() ? "" : ", " + fields) + "}" + extra + "]}";
}

TEST(SoundPlayer, MakesItsSourceOnFirstUseAsAChildAtItsPosition) {
    GameAudioWorld w;
    ASSERT_TRUE(w.Load(Player("Chest", R"("_clip": "Beep")"))) << w.ContentError();
    Object* chest = w.Find("Chest");
    // Has to be checked before Source() is called, since that call is what adds the child.
    EXPECT_TRUE(chest->Children().empty()) << "nothing is made at scene load";
    auto* player = chest->GetComponent<SoundPlayer>();
    AudioSource* source = player->Source();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetObject().Name(), "AudioSource");
    EXPECT_EQ(source->GetObject().Parent(), chest);
    EXPECT_EQ(source->GetTransform().Position(), glm::vec3(3, 0, 4));
    // A second call returns the source already made, so the child count stays at one.
    EXPECT_EQ(player->Source(), source);
    EXPECT_EQ(chest->Children().size(), 1u);
}

TEST(SoundPlayer, Configures3DSoundFromItsFieldsAndTheManagerOnFirstPlay) {
    GameAudioWorld w;
    ASSERT_TRUE(w.Load(
        Player("Drill", R"("_clip": "Beep", "_isLoop": true, "_volume": 0.5, "_pitch": 1.5)")))
        << w.ContentError();
    auto* player = w.Find<SoundPlayer>("Drill");
    player->Play();
    AudioSource* s = player->Source();
    EXPECT_EQ(s->Clip(), w.Clip("Beep"));
    EXPECT_TRUE(s->Loop());
    EXPECT_EQ(s->Volume(), 0.5f);
    EXPECT_EQ(s->Pitch(), 1.5f);
    // The JSON leaves out _is2D, so the sound is fully 3D.
    EXPECT_EQ(s->SpatialBlend(), 1.0f);
    // The group and the 1 to 30 distances appear nowhere in the JSON; they come from the manager
    // in the test world.
    EXPECT_EQ(s->OutputGroup(), w.Group("Sound"));
    EXPECT_EQ(s->MinDistance(), 1.0f);
    EXPECT_EQ(s->MaxDistance(), 30.0f);
    EXPECT_EQ(s->RolloffMode(), AudioRolloffMode::Linear);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_TRUE(player->IsLoop());
    EXPECT_DOUBLE_EQ(player->ClipLength(), 1.0);
    EXPECT_FALSE(player->IsCustomSource());
}

TEST(SoundPlayer, TwoDSoundGetsBlendZeroAndKeepsTheSourceDistances) {
    GameAudioWorld w;
    ASSERT_TRUE(w.Load(Player("Ui", R"("_clip": "Beep", "_is2D": true)"))) << w.ContentError();
    auto* player = w.Find<SoundPlayer>("Ui");
    AudioSource* s = player->Source();
    // Source() makes the source without configuring it, so these values are in place before Play.
    // They differ from the manager's 1 and 30, so an overwrite would show.
    s->SetMinDistance(3.0f);
    s->SetMaxDistance(7.0f);
    player->Play();
    EXPECT_EQ(s->SpatialBlend(), 0.0f);
    EXPECT_EQ(s->MinDistance(), 3.0f);
    EXPECT_EQ(s->MaxDistance(), 7.0f);
    EXPECT_EQ(s->RolloffMode(), AudioRolloffMode::Logarithmic);
    EXPECT_EQ(s->OutputGroup(), w.Group("Sound"));
}

TEST(SoundPlayer, PlayTwiceConfiguresOnceAndStartsAgain) {
    GameAudioWorld w;
    ASSERT_TRUE(w.Load(Player("Gun", R"("_clip": "Beep")"))) << w.ContentError();
    auto* player = w.Find<SoundPlayer>("Gun");
    player->Play();
    AudioSource* s = player->Source();
    // Volume and clip are changed by hand as markers: configuring again would bring back the
    // field's values, Beep among them.
    s->SetVolume(0.2f);
    s->SetClip(w.Clip("Boop"));
    // Twenty frames of 1/60 s are about 0.33 s, shorter than Beep (1 s) and Boop (0.5 s), so the
    // second Play comes before the sound could end by itself.
    w.Frames(20);
    player->Play();
    EXPECT_EQ(s->Volume(), 0.2f) << "the second Play did not configure again";
    EXPECT_EQ(s->Clip(), w.Clip("Boop"));
    w.Frames(1);
    ASSERT_EQ(w.Backend().Started().size(), 2u);
    EXPECT_EQ(w.Backend().Playing().at(0).position, 0.0) << "restarted from the beginning";
}

// The player's fields contradict the source's on purpose: Beep against Boop, volume 1 against 0.3,
// loop false against true. Each check then shows which side won.
TEST(SoundPlayer, CustomSourcePlaysWithItsOwnSettings) {
    GameAudioWorld w;
    const std::string custom =
        R"(, {"type": "AudioSource", "_clip": "Boop", "_loop": true, "_volume": 0.3,
        "_outputGroup": "GameMixer/Voice", "_spatialBlend": 0.5, "_minDistance": 4, "_maxDistance": 8})";
    ASSERT_TRUE(w.Load(Player(
        "Radio", R"("_customSource": "Radio", "_clip": "Beep", "_volume": 1, "_isLoop": false)",
        custom)))
        << w.ContentError();
    auto* player = w.Find<SoundPlayer>("Radio");
    auto* source = w.Find<AudioSource>("Radio");
    EXPECT_TRUE(player->IsCustomSource());
    EXPECT_EQ(player->Source(), source);
    player->Play();
    EXPECT_EQ(source->Clip(), w.Clip("Boop"));
    EXPECT_TRUE(source->Loop());
    EXPECT_EQ(source->Volume(), 0.3f);
    EXPECT_EQ(source->OutputGroup(), w.Group("Voice"));
    EXPECT_EQ(source->SpatialBlend(), 0.5f);
    EXPECT_EQ(source->MinDistance(), 4.0f);
    EXPECT_TRUE(source->IsPlaying());
    // Loop and length are answered from the source, not from the player's fields: _isLoop is false
    // here, and Beep would give 1.0 instead of Boop's 0.5.
    EXPECT_TRUE(player->IsLoop());
    EXPECT_DOUBLE_EQ(player->ClipLength(), 0.5);
    EXPECT_TRUE(w.Find("Radio")->Children().empty()) << "no generic source was made";
}

// Starting with the scene configures the source but leaves the player unconfigured. The first
// explicit Play therefore puts 0.9 back to the field's 0.4, and only that Play marks it, so the
// second 0.9 stays.
TEST(SoundPlayer, PlayOnStartConfiguresWithoutMarkingItConfigured) {
    GameAudioWorld w;
    ASSERT_TRUE(w.Load(Player("Hum", R"("_clip": "Beep", "_playOnAwake": true, "_volume": 0.4)")))
        << w.ContentError();
    auto* player = w.Find<SoundPlayer>("Hum");
    EXPECT_TRUE(player->IsPlayOnAwake());
    w.Frames(1);
    AudioSource* s = player->Source();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->Volume(), 0.4f);
    EXPECT_EQ(s->MaxDistance(), 30.0f);
    s->SetVolume(0.9f);
    player->Play();
    EXPECT_EQ(s->Volume(), 0.4f) << "the first Play configures again";
    s->SetVolume(0.9f);
    player->Play();
    EXPECT_EQ(s->Volume(), 0.9f) << "and only the first";
}

TEST(SoundPlayer, PlayOnStartSetsTheClipOfACustomSourceAndNothingElse) {
    GameAudioWorld w;
    const std::string custom = R"(, {"type": "AudioSource", "_clip": "Boop", "_volume": 0.3})";
    ASSERT_TRUE(w.Load(Player(
        "Bell", R"("_customSource": "Bell", "_clip": "Beep", "_playOnAwake": true)", custom)))
        << w.ContentError();
    w.Frames(1);
    auto* source = w.Find<AudioSource>("Bell");
    // The clip is replaced by the player's Beep, while the source's own volume and its empty
    // output group are left as they were.
    EXPECT_EQ(source->Clip(), w.Clip("Beep"));
    EXPECT_EQ(source->Volume(), 0.3f);
    EXPECT_EQ(source->OutputGroup(), nullptr);
    EXPECT_TRUE(source->IsPlaying());
}

TEST(SoundPlayer, InitRefusesAPlayerSetToPlayOnAwake) {
    GameAudioWorld w;
    ASSERT_TRUE(w.Load(Player("Hum", R"("_clip": "Beep", "_playOnAwake": true)")))
        << w.ContentError();
    w.Frames(1);
    auto* player = w.Find<SoundPlayer>("Hum");
    AudioSource* s = player->Source();
    // Each argument differs from what the source holds (Boop, 0.1, 2.0 and 2D against Beep, 1, 1
    // and 3D), so even a partly applied Init would fail a check below.
    player->Init(w.Clip("Boop"), 0.1f, 2.0f, true);
    EXPECT_TRUE(Log::Contains("Trying to Init custom player Hum that is set to PlayOnAwake."));
    EXPECT_EQ(s->Clip(), w.Clip("Beep"));
    EXPECT_EQ(s->Volume(), 1.0f);
    EXPECT_EQ(s->Pitch(), 1.0f);
    EXPECT_EQ(s->SpatialBlend(), 1.0f);
}

TEST(SoundPlayer, InitConfiguresFromItsArgumentsEachTimeAndLeavesLoopAlone) {
    GameAudioWorld w;
    ASSERT_TRUE(w.Load(Player("Piece", R"("_clip": "Beep", "_isLoop": true, "_volume": 0.9)")))
        << w.ContentError();
    auto* player = w.Find<SoundPlayer>("Piece");
    // The arguments are clip, volume, pitch and whether the sound is 2D. They win over the fields,
    // so neither Beep nor 0.9 reaches the source.
    player->Init(w.Clip("Boop"), 0.25f, 1.5f, false);
    AudioSource* s = player->Source();
    EXPECT_FALSE(s->PlayOnAwake());
    EXPECT_EQ(s->Clip(), w.Clip("Boop"));
    EXPECT_EQ(s->Volume(), 0.25f);
    EXPECT_EQ(s->Pitch(), 1.5f);
    EXPECT_EQ(s->SpatialBlend(), 1.0f);
    EXPECT_EQ(s->OutputGroup(), w.Group("Sound"));
    EXPECT_EQ(s->MaxDistance(), 30.0f);
    EXPECT_EQ(s->RolloffMode(), AudioRolloffMode::Linear);
    EXPECT_FALSE(s->Loop()) << "Init does not set looping";
    player->Play();
    EXPECT_EQ(s->Clip(), w.Clip("Boop")) << "an Init player counts as configured";
    EXPECT_EQ(s->Volume(), 0.25f);
    // Unlike Play, Init has no once-only rule: a second call configures again, even after the
    // player has played.
    player->Init(w.Clip("Beep"), 0.5f, 1.0f, true);
    EXPECT_EQ(s->Clip(), w.Clip("Beep"));
    EXPECT_EQ(s->SpatialBlend(), 0.0f);
    EXPECT_EQ(s->MaxDistance(), 30.0f) << "2D keeps the distances it had";
}

TEST(SoundPlayer, InitActsOnTheCustomSource) {
    GameAudioWorld w;
    const std::string custom = R"(, {"type": "AudioSource", "_playOnAwake": false, "_loop": true})";
    ASSERT_TRUE(w.Load(Player("Box", R"("_customSource": "Box")", custom))) << w.ContentError();
    auto* player = w.Find<SoundPlayer>("Box");
    // Play leaves a custom source's settings alone, but Init writes to it, the output group
    // included. Only its loop flag survives.
    player->Init(w.Clip("Boop"), 0.5f, 1.0f, true);
    auto* source = w.Find<AudioSource>("Box");
    EXPECT_EQ(source->Clip(), w.Clip("Boop"));
    EXPECT_EQ(source->OutputGroup(), w.Group("Sound"));
    EXPECT_TRUE(source->Loop());
}

TEST(SoundPlayer, PitchWriteBendsTheSoundThatPlays) {
    GameAudioWorld w;
    ASSERT_TRUE(w.Load(Player("Vacuum", R"("_clip": "Beep", "_isLoop": true)")))
        << w.ContentError();
    auto* player = w.Find<SoundPlayer>("Vacuum");
    player->Play();
    w.Frames(1);
    player->SetPitch(2.0f);
    EXPECT_EQ(player->Pitch(), 2.0f);
    w.Frames(1);
    EXPECT_EQ(w.Backend().Playing().at(0).pitch, 2.0f);
    // The first frame of a sound leaves it at position 0, so the one frame after the pitch change
    // accounts for all of it: 2 x 1/60 s.
    EXPECT_NEAR(w.Backend().Playing().at(0).position, 2.0 / 60.0, 1e-6);
}

TEST(SoundPlayer, IsHeardThroughTheSoundGroupAtTheStoredVolumeWithLinearRolloff) {
    GameAudioWorld w;
    w.GetEngine().GetSettings().SetFloat("SoundVolume", 0.925f);  // -6 dB
    ASSERT_TRUE(w.Load(Player("Chest", R"("_clip": "Beep", "_volume": 0.8)"))) << w.ContentError();
    auto* player = w.Find<SoundPlayer>("Chest");
    player->Play();
    w.Frames(1);
    // 5 m from the listener, on a 1..30 m linear fade.
    const float expected = 0.8f * std::pow(10.0f, -6.0f / 20.0f) * (30.0f - 5.0f) / 29.0f;
    // The factors are about 0.8 x 0.501 x 0.862, which gives a gain near 0.346.
    EXPECT_NEAR(w.Backend().Find(w.Clip("Beep"))->gain, expected, 1e-5);
    w.Seconds(1.0);
    EXPECT_EQ(w.Backend().Find(w.Clip("Beep")), nullptr) << "a one-shot ends by itself";
    EXPECT_FALSE(player->Source()->IsPlaying());
}

TEST(SoundPlayer, WithoutAManagerItLogsAndStillPlays) {
    // A plain TestWorld has no audio manager in its scene, so the clip file and the scene are
    // written by hand here.
    test::TestWorld w;
    w.File("audio/Beep.wav", test::SilentWav(1.0));
    w.File(
        "scenes/S.json",
        R"({"objects": [{"name": "Lone", "components": [{"type": "SoundPlayer", "_clip": "Beep"}]}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("S"));
    auto* player = w.Find<SoundPlayer>("Lone");
    player->Play();
    EXPECT_TRUE(Log::Contains("SoundPlayer on 'Lone' found no AudioManager"));
    EXPECT_TRUE(player->Source()->IsPlaying());
    EXPECT_EQ(player->Source()->OutputGroup(), nullptr);
}

}  // namespace
}  // namespace islands
