/*
 * Plays sources frame by frame against the null backend, which keeps a list of voices that the
 * tests can inspect. A source's own state changes at once with Play or when it is disabled, while
 * the tests run a frame before they look for the change in the backend. Times are counted in
 * frames of 1/60 s, and the frame in which a sound starts adds nothing, which explains the extra
 * frame in many counts.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/NullAudioBackend.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace islands {
namespace {

using test::TestWorld;

// Makes a silent clip with one channel and 1000 samples a second, so Clip(0.5) holds 500 samples.
// The tests need its length, not its sound.
AudioClip Clip(double seconds) {
    AudioClip clip;
    clip.SetSamples(1000, 1, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.0f));
    return clip;
}

class AudioSourceTest : public ::testing::Test {
protected:
    // The source gets the clip's address, so the clip has to live as long as it is used. The
    // fixture's clip is a member for that reason.
    AudioSource* MakeSource(const AudioClip& clip) {
        AudioSource* s = w.Create("Speaker")->AddComponent<AudioSource>();
        s->SetClip(&clip);
        return s;
    }
    NullAudioBackend& Backend() { return *w.GetEngine().Service<AudioSystem>().NullBackend(); }

    TestWorld w;
    AudioClip second = Clip(1.0);
};

// 60 frames of 1/60 s make one second; the frame it starts in does not count.
TEST_F(AudioSourceTest, NonLoopingSourceStopsByItselfWhenItsClipEndsInUnscaledTime) {
    struct Case {
        float pitch;
        float timeScale;
        int framesToEnd;
    };
    // The frames to the end are 60 divided by the pitch: 30 at double speed and 120 at half speed.
    // The last case stops game time altogether and still takes 60, because audio runs on real
    // time.
    for (Case c : {Case{1.0f, 1.0f, 60}, Case{2.0f, 1.0f, 30}, Case{0.5f, 1.0f, 120},
                   Case{1.0f, 0.0f, 60}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", time scale " << c.timeScale);
        w.GetEngine().SetTimeScale(c.timeScale);
        AudioSource* s = MakeSource(second);
        s->SetPitch(c.pitch);
        s->Play();
        EXPECT_TRUE(s->IsPlaying());
        w.Frames(c.framesToEnd);
        EXPECT_TRUE(s->IsPlaying());
        // With pitch 2 and 30 frames, 29 of them count: 29 / 60 * 2 is about 0.967 s, just before
        // the end.
        EXPECT_NEAR(s->Time(), (c.framesToEnd - 1) / 60.0 * c.pitch, 1e-6);
        w.Frames(1);
        EXPECT_FALSE(s->IsPlaying());
        EXPECT_EQ(s->Time(), 0.0);
        EXPECT_EQ(Backend().Find(&second), nullptr);
        // Removes the source before the next case makes another one with the same name and clip.
        w.GetEngine().DestroyImmediate(&s->GetObject());
    }
}

TEST_F(AudioSourceTest, LoopingSourceWrapsAround) {
    AudioSource* s = MakeSource(second);
    s->SetLoop(true);
    s->Play();
    // 90 of the 91 frames count, which is 1.5 s, so the position has wrapped to 0.5.
    w.Frames(91);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.5, 1e-6);
    s->SetLoop(false);
    // The remaining half second takes 30 frames. The sound is already running, so no extra frame
    // is needed.
    w.Frames(30);
    EXPECT_FALSE(s->IsPlaying()) << "a loop switched off ends at the clip's end";
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginningAsANewVoice) {
    AudioSource* s = MakeSource(second);
    s->Play();
    w.Frames(31);
    // The id and start time are copied before the second Play, because the list they come from
    // changes with it.
    const auto firstId = Backend().Playing().at(0).id;
    const double firstStart = Backend().Playing().at(0).startTime;
    s->Play();
    w.Frames(1);
    ASSERT_EQ(Backend().Playing().size(), 1u);
    const AudioBackend::Voice& v = Backend().Playing()[0];
    EXPECT_EQ(v.position, 0.0);
    EXPECT_GT(v.id, firstId);
    // The second voice starts 31 frames after the first, the number run between the two calls to
    // Play.
    EXPECT_NEAR(v.startTime - firstStart, 31 / 60.0, 1e-6);
    // Started also holds the voice that was replaced, while Playing has just the new one.
    EXPECT_EQ(Backend().Started().size(), 2u);
}

TEST_F(AudioSourceTest, ANewClipTakesEffectAtTheNextPlay) {
    AudioClip other = Clip(0.5);
    AudioSource* s = MakeSource(second);
    s->Play();
    w.Frames(1);
    // Changing the clip does not cut off the sound: the voice goes on with the old clip until Play
    // is called.
    s->SetClip(&other);
    w.Frames(1);
    EXPECT_NE(Backend().Find(&second), nullptr);
    s->Play();
    w.Frames(1);
    EXPECT_NE(Backend().Find(&other), nullptr);
    EXPECT_EQ(Backend().Find(&second), nullptr);
}

TEST_F(AudioSourceTest, StopsWhenDisabledOrDeactivatedAndCannotPlayThen) {
    AudioSource* s = MakeSource(second);
    s->Play();
    s->SetEnabled(false);
    EXPECT_FALSE(s->IsPlaying());
    // Play on a disabled source has no effect and is not remembered; after enabling it has to be
    // called again.
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    s->SetEnabled(true);
    s->Play();
    s->GetObject().SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    // Gives the backend a frame to drop the voice.
    w.Frames(1);
    EXPECT_TRUE(Backend().Playing().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysEachTimeItIsEnabled) {
    Object* o = w.Create("Speaker");
    // Switched off while the component is set up, so that the clip and the flag are in place when
    // it is enabled for the first time.
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->SetClip(&second);
    s->SetPlayOnAwake(true);
    o->SetActive(true);
    EXPECT_TRUE(s->IsPlaying());
    // Longer than the 61 frames the clip needs, so the sound has ended by itself before the source
    // is switched off and on.
    w.Frames(90);
    EXPECT_FALSE(s->IsPlaying());
    s->SetEnabled(false);
    s->SetEnabled(true);
    EXPECT_TRUE(s->IsPlaying());
}

TEST_F(AudioSourceTest, ADestroyedSourceLeavesTheSystem) {
    AudioSource* a = MakeSource(second);
    AudioSource* b = MakeSource(second);
    a->Play();
    b->Play();
    AudioSystem& system = w.GetEngine().Service<AudioSystem>();
    EXPECT_EQ(system.Sources().size(), 2u);
    // The count is checked after a frame has run, as this is not the immediate form of destruction
    // used above.
    w.GetEngine().Destroy(&a->GetObject());
    w.Frames(1);
    ASSERT_EQ(system.Sources().size(), 1u);
    // The other source keeps its place in the system, and its voice plays on.
    EXPECT_EQ(system.Sources()[0], b);
    w.Frames(1);
    EXPECT_EQ(Backend().Playing().size(), 1u);
}

TEST_F(AudioSourceTest, ContentSetsEveryFieldAndClampsTheRanges) {
    w.File("audio/Beep.wav", test::SilentWav(0.5));
    w.File("assets/GameMixer.json", test::MixerJson());
    w.File("scenes/S.json",
           R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource",
        "_clip": "Beep", "_loop": true, "_volume": 1.5, "_pitch": 1.25, "_spatialBlend": 0.5,
        "_outputGroup": "GameMixer/Voice", "_minDistance": 2, "_maxDistance": 40, "_rolloffMode": "Linear",
        "_playOnAwake": true}]}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    ASSERT_TRUE(w.LoadScene("S"));
    auto* s = w.Find<AudioSource>("Speaker");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Clip(), w.GetContent().Assets().Get<AudioClip>("Beep"));
    EXPECT_TRUE(s->Loop());
    // The file asks for 1.5, and the volume is clamped to 1. The pitch of 1.25 is kept, so 1 is
    // not its limit.
    EXPECT_EQ(s->Volume(), 1.0f);
    EXPECT_EQ(s->Pitch(), 1.25f);
    EXPECT_EQ(s->SpatialBlend(), 0.5f);
    EXPECT_EQ(s->OutputGroup(), w.GetContent().Assets().Get<AudioMixerGroup>("GameMixer/Voice"));
    EXPECT_EQ(s->MinDistance(), 2.0f);
    EXPECT_EQ(s->MaxDistance(), 40.0f);
    EXPECT_EQ(s->RolloffMode(), AudioRolloffMode::Linear);
    EXPECT_TRUE(s->IsPlaying()) << "played when the scene woke";
}

}  // namespace
}  // namespace islands
