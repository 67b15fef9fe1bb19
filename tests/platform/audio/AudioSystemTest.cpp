/*
 * Checks how loud each playing source is and from which direction it is heard, by reading back the
 * voices that a null backend was given. The fixture holds a world with one listener, a silent clip
 * and a mixer of two nested groups; its helper wires each new source to the clip and the inner
 * group. Tests that read voices first set the scene, call Play and run frames, because the backend
 * is looked at only after the audio system has updated it.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace islands {
namespace {

using test::TestWorld;

class AudioSystemTest : public ::testing::Test {
protected:
    AudioSystemTest() {
        // At 1000 Hz, 5000 mono samples last five seconds, longer than any test here plays, so no
        // voice runs out before it is read.
        clip.SetSamples(1000, 1, std::vector<float>(5000, 0.0f));
        master = mixer.AddGroup("Master");
        sound = mixer.AddGroup("Sound", master);
        mixer.Expose("MasterVolume", *master);
        mixer.Expose("SoundVolume", *sound);
        listener = w.Create("Camera")->AddComponent<AudioListener>();
    }
    // The linear rolloff falls from 1 at distance 2 to 0 at distance 12, and the expected gains
    // follow from that: at 7 it is (12 - 7) / (12 - 2) = 0.5.
    AudioSource* Source(glm::vec3 at, float blend) {
        Object* o = w.Create("Speaker");
        o->GetTransform().SetPosition(at);
        auto* s = o->AddComponent<AudioSource>();
        s->SetClip(&clip);
        s->SetSpatialBlend(blend);
        s->SetOutputGroup(sound);
        s->SetRolloffMode(AudioRolloffMode::Linear);
        s->SetMinDistance(2.0f);
        s->SetMaxDistance(12.0f);
        return s;
    }
    NullAudioBackend& Backend() { return *w.GetEngine().Service<AudioSystem>().NullBackend(); }

    TestWorld w;
    AudioClip clip;
    AudioMixer mixer;
    const AudioMixerGroup* master;
    const AudioMixerGroup* sound;
    AudioListener* listener;
};

TEST_F(AudioSystemTest, NullBackendHearsVolumeTimesGroupGainsTimesLinearRolloff) {
    struct Case {
        float distance, blend, volume, masterDb, soundDb, gain;
    };
    // Decibels turn into a linear factor by 10^(dB / 20), so -6 dB is about 0.501 and not exactly
    // one half.
    const float minus6 = std::pow(10.0f, -6.0f / 20.0f);
    // In the last row -80 dB would convert to 0.0001, ten times the tolerance used below, so the
    // row passes only if that level counts as full silence.
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f},   // inside the minimum distance
        {2.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f},   // at it
        {7.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.5f},   // half way to the maximum
        {9.5f, 1.0f, 1.0f, 0.0f, 0.0f, 0.25f},  // three quarters
        {12.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f},  // at the maximum
        {30.0f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f},  // beyond
        {30.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f},  // 2D ignores distance
        {12.0f, 0.5f, 1.0f, 0.0f, 0.0f, 0.5f},  // half 2D, half silent 3D
        {7.0f, 1.0f, 0.5f, 0.0f, 0.0f, 0.25f},  // source volume
        {7.0f, 1.0f, 1.0f, 0.0f, -6.0f, 0.5f * minus6},
        {7.0f, 1.0f, 0.5f, -6.0f, -6.0f, 0.25f * minus6 * minus6},  // parent group counts too
        {1.0f, 0.0f, 1.0f, -80.0f, 0.0f, 0.0f},  // a silent parent silences the child
    };
    listener->GetTransform().SetPosition({5, 1, 5});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "distance " << c.distance << ", blend " << c.blend << ", volume "
                     << c.volume << ", master " << c.masterDb << ", sound " << c.soundDb);
        mixer.SetFloat("MasterVolume", c.masterDb);
        mixer.SetFloat("SoundVolume", c.soundDb);
        // The direction (0.6, 0, 0.8) has length 1, so scaling it by the distance puts the source
        // exactly that far from the listener at (5, 1, 5).
        AudioSource* s =
            Source(glm::vec3(5, 1, 5) + glm::vec3(0.6f, 0, 0.8f) * c.distance, c.blend);
        s->SetVolume(c.volume);
        s->Play();
        w.Frames(1);
        const AudioBackend::Voice* v = Backend().Find(&clip);
        ASSERT_NE(v, nullptr);
        EXPECT_NEAR(v->gain, c.gain, 1e-5);
        EXPECT_NEAR(w.GetEngine().Service<AudioSystem>().EffectiveGain(*s), c.gain, 1e-5);
        // The cases share one clip and Find looks a voice up by its clip, so this source must be
        // gone before the next one plays.
        w.GetEngine().DestroyImmediate(&s->GetObject());
    }
}

TEST_F(AudioSystemTest, GainFollowsTheListenerAndGroupVolumeWhileItPlays) {
    AudioSource* s = Source({0, 0, 7}, 1.0f);
    s->Play();
    w.Frames(1);
    EXPECT_NEAR(Backend().Playing().at(0).gain, 0.5f, 1e-5);
    // The source is now 4.5 away, which gives (12 - 4.5) / 10 = 0.75, and -20 dB multiplies that
    // by 0.1.
    listener->GetTransform().SetPosition({0, 0, 2.5f});
    mixer.SetFloat("SoundVolume", -20.0f);
    w.Frames(1);
    EXPECT_NEAR(Backend().Playing().at(0).gain, 0.75f * 0.1f, 1e-5);
}

TEST_F(AudioSystemTest, AVoiceSaysWhereItIsFromTheListenersPointOfView) {
    AudioSource* s = Source({3, 1, 0}, 1.0f);
    s->Play();
    // Turned to look along +X, the listener has the source straight ahead and a little up;
    // turned about to look along -Z, it has the source on its left.
    listener->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    w.Frames(1);
    // The heading is the source's offset in the listener's own axes with its length kept: z points
    // ahead, y up and negative x to the left.
    glm::vec3 heading = Backend().Playing().at(0).heading;
    EXPECT_NEAR(heading.z, 3.0f, 1e-4f);
    EXPECT_NEAR(heading.y, 1.0f, 1e-4f);
    EXPECT_NEAR(heading.x, 0.0f, 1e-4f);
    listener->GetTransform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    w.Frames(1);
    heading = Backend().Playing().at(0).heading;
    EXPECT_NEAR(heading.x, -3.0f, 1e-4f) << "facing -Z, +X is on the left";
    EXPECT_EQ(Backend().Playing().at(0).spatialBlend, 1.0f);
}

TEST_F(AudioSystemTest, LogarithmicRolloffFallsWithDistanceAndHoldsBeyondTheMaximum) {
    AudioSource* s = Source({0, 0, 0}, 1.0f);
    s->SetRolloffMode(AudioRolloffMode::Logarithmic);
    // Up to the minimum distance of 2 nothing is lost; past it the gain is 2 / distance, and from
    // the maximum of 12 on it holds instead of reaching zero.
    EXPECT_EQ(s->Rolloff(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(s->Rolloff(4.0f), 0.5f);
    EXPECT_FLOAT_EQ(s->Rolloff(12.0f), 2.0f / 12.0f);
    EXPECT_FLOAT_EQ(s->Rolloff(100.0f), 2.0f / 12.0f);
}

TEST_F(AudioSystemTest, WithoutAListener3DSoundsAreSilentAnd2DOnesPlay) {
    AudioSource* flat = Source({0, 0, 1}, 0.0f);
    AudioSource* spatial = Source({0, 0, 1}, 1.0f);
    AudioClip other;
    other.SetSamples(1000, 1, std::vector<float>(5000, 0.0f));
    spatial->SetClip(&other);
    flat->Play();
    spatial->Play();
    listener->SetEnabled(false);
    w.Frames(1);
    EXPECT_EQ(Backend().Find(&clip)->gain, 1.0f);
    EXPECT_EQ(Backend().Find(&other)->gain, 0.0f);
    EXPECT_EQ(w.GetEngine().Service<AudioSystem>().Listener(), nullptr);
}

TEST_F(AudioSystemTest, TheListenerEnabledLastHears) {
    auto* second = w.Create("Other")->AddComponent<AudioListener>();
    second->GetTransform().SetPosition({0, 0, 100});
    AudioSource* s = Source({0, 0, 0}, 1.0f);
    s->Play();
    w.Frames(1);
    // The second listener is 100 away, past the maximum of 12, so silence shows that it alone
    // counts. Disabling it hands hearing back to the first, which stands at the source.
    EXPECT_EQ(Backend().Playing().at(0).gain, 0.0f);
    second->SetEnabled(false);
    w.Frames(1);
    EXPECT_EQ(Backend().Playing().at(0).gain, 1.0f);
}

TEST_F(AudioSystemTest, NullBackendKeepsWhatStartedWhenAndHowLoud) {
    w.Frames(10);
    AudioSource* s = Source({0, 0, 7}, 1.0f);
    s->SetPitch(1.5f);
    s->SetLoop(true);
    const double at = w.GetEngine().GetTime().UnscaledTime();
    s->Play();
    w.Frames(3);
    ASSERT_EQ(Backend().Started().size(), 1u);
    const AudioBackend::Voice& started = Backend().Started()[0];
    EXPECT_EQ(started.clip, &clip);
    EXPECT_DOUBLE_EQ(started.startTime, at);
    EXPECT_EQ(started.position, 0.0);
    EXPECT_NEAR(started.gain, 0.5f, 1e-5);
    EXPECT_TRUE(started.loop);
    EXPECT_EQ(started.pitch, 1.5f);
    // The voice is at position 0 in the first of the three frames and advances in the other two: 2
    // / 60 s at pitch 1.5 makes 0.05 s.
    EXPECT_NEAR(Backend().Playing().at(0).position, 2 / 60.0 * 1.5, 1e-7);
    EXPECT_DOUBLE_EQ(Backend().LastSubmitTime(), w.GetEngine().GetTime().UnscaledTime());
}

}  // namespace
}  // namespace islands
