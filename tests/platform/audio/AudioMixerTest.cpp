/*
 * Checks the mixer as content and as an object built in code: groups form a tree, each with a
 * volume in decibels, and a group's gain multiplies its own volume with those above it. A volume
 * can be read and changed by name once it is exposed. Mistakes in calls are refused with false,
 * while mistakes in a mixer file make the content fail to load. Live changes last for one run and
 * do not alter the authored volume.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioTestSupport.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

namespace islands {
namespace {

using test::TestWorld;
using ::testing::HasSubstr;

TEST(AudioMixer, ContentRegistersEachGroupAsAnAssetNamedAfterTheMixer) {
    TestWorld w;
    w.File("assets/GameMixer.json", test::MixerJson());
    w.File("templates/T.json",
           R"({"components": [{"type": "AudioSource", "_outputGroup": "GameMixer/Sound"}]})");
    ASSERT_TRUE(w.LoadContent()) << w.ContentError();
    const AssetDatabase& assets = w.GetContent().Assets();
    const AudioMixer* mixer = assets.Get<AudioMixer>("GameMixer");
    // A group is an asset of its own under "mixer/group", which is how an audio source names its
    // output. Within the mixer the short name is used.
    const AudioMixerGroup* sound = assets.Get<AudioMixerGroup>("GameMixer/Sound");
    ASSERT_NE(mixer, nullptr);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->Name(), "GameMixer/Sound");
    EXPECT_EQ(sound->GroupName(), "Sound");
    EXPECT_EQ(&sound->Mixer(), mixer);
    EXPECT_EQ(sound->Parent(), mixer->FindGroup("Master"));
    EXPECT_EQ(mixer->FindGroup("Sound"), sound);
    // Starts at 1 so that the 0 expected below must have been written by GetFloat.
    float db = 1.0f;
    for (const char* p : {"MasterVolume", "VoiceVolume", "SoundVolume"}) {
        EXPECT_TRUE(mixer->GetFloat(p, db)) << p;
        EXPECT_EQ(db, 0.0f) << p;
    }
}

TEST(AudioMixer, GroupGainIsTheProductOfItsOwnAndItsParentsVolumes) {
    AudioMixer mixer;
    const AudioMixerGroup* master = mixer.AddGroup("Master");
    const AudioMixerGroup* sound = mixer.AddGroup("Sound", master, -6.0f);
    const AudioMixerGroup* voice = mixer.AddGroup("Voice", master);
    ASSERT_TRUE(mixer.Expose("MasterVolume", *master));
    ASSERT_TRUE(mixer.Expose("SoundVolume", *sound));
    // Decibels turn into a factor by 10^(dB/20), so -6 dB is about 0.501.
    EXPECT_NEAR(sound->Gain(), std::pow(10.0f, -6.0f / 20.0f), 1e-6);
    EXPECT_TRUE(mixer.SetFloat("MasterVolume", -20.0f));
    EXPECT_NEAR(master->Gain(), 0.1f, 1e-6);
    // The master's -20 dB is a factor of 0.1, which brings the sound group to about 0.0501 without
    // its own volume being touched.
    EXPECT_NEAR(sound->Gain(), 0.1f * std::pow(10.0f, -6.0f / 20.0f), 1e-6);
    EXPECT_NEAR(voice->Gain(), 0.1f, 1e-6);
    EXPECT_TRUE(mixer.SetFloat("SoundVolume", -80.0f));
    // Exactly 0, where the formula alone would give 0.0001 for -80 dB.
    EXPECT_EQ(sound->Gain(), 0.0f) << "the bottom of the range is silence";
    float db = 0.0f;
    // A value out of range is accepted and clamped, so SetFloat returns true and GetFloat gives
    // the limit.
    EXPECT_TRUE(mixer.SetFloat("SoundVolume", 50.0f));
    ASSERT_TRUE(mixer.GetFloat("SoundVolume", db));
    EXPECT_EQ(db, AudioMixer::MaxDecibels);
    EXPECT_TRUE(mixer.SetFloat("SoundVolume", -200.0f));
    ASSERT_TRUE(mixer.GetFloat("SoundVolume", db));
    EXPECT_EQ(db, AudioMixer::MinDecibels);
}

TEST(AudioMixer, UnknownParametersAreRefused) {
    TestWorld w;  // a quiet log
    AudioMixer mixer;
    mixer.Expose("MasterVolume", *mixer.AddGroup("Master"));
    float db = 7.0f;
    EXPECT_FALSE(mixer.GetFloat("Music", db));
    // A failed read leaves the caller's variable as it was.
    EXPECT_EQ(db, 7.0f);
    EXPECT_FALSE(mixer.SetFloat("Music", -3.0f));
    EXPECT_TRUE(Log::Contains("exposes no parameter 'Music'"));
    // The name is taken already, even though it stands for the same group.
    EXPECT_FALSE(mixer.Expose("MasterVolume", *mixer.FindGroup("Master")));
    // A mixer exposes none but its own groups; a group of the same name in another mixer does not
    // count.
    AudioMixer other;
    EXPECT_FALSE(mixer.Expose("Other", *other.AddGroup("Master")));
}

TEST(AudioMixer, LiveVolumesStartFromTheAuthoredOnesInEachRun) {
    AudioMixer mixer;
    mixer.Expose("SoundVolume", *mixer.AddGroup("Sound", nullptr, -10.0f));
    float db = 0.0f;
    {
        // The mixer outlives both worlds. The inner block ends the first world, and with the
        // second the volume is back at its authored -10 dB.
        TestWorld first;
        mixer.SetFloat("SoundVolume", -40.0f);
        ASSERT_TRUE(mixer.GetFloat("SoundVolume", db));
        EXPECT_EQ(db, -40.0f);
    }
    TestWorld second;
    ASSERT_TRUE(mixer.GetFloat("SoundVolume", db));
    EXPECT_EQ(db, -10.0f);
}

TEST(AudioMixer, ContentReportsMistakesInTheMixerFile) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The first case does list the parent, but after its child: groups are resolved in order, so a
    // parent has to come first. The messages give the field with its index, such as
    // groups[1].name.
    const Case cases[] = {
        {R"({"type": "AudioMixer", "groups": [{"name": "Sound", "parent": "Master"}, {"name": "Master"}]})",
         "Bad.json: field 'groups[0].parent': no group named 'Master' listed before it"},
        {R"({"type": "AudioMixer", "groups": [{"name": "A"}, {"name": "A"}]})",
         "field 'groups[1].name': a group named 'A' is listed twice"},
        {R"({"type": "AudioMixer", "groups": [{"name": "A/B"}]})",
         "field 'groups[0].name': expected a group name"},
        {R"({"type": "AudioMixer", "groups": [{"name": "A"}], "exposed": [{"name": "V", "group": "B"}]})",
         "field 'exposed[0].group': no group named 'B'"},
        {R"({"type": "AudioMixer", "groups": [{"name": "A"}], "exposed": [{"name": "V", "group": "A"}, {"name": "V", "group": "A"}]})",
         "field 'exposed[1].name': 'V' is exposed twice"},
        {R"({"type": "AudioMixer", "groups": [{"name": "A", "volume": "loud"}]})",
         "field 'groups[0].volume': expected a number"},
    };
    for (const Case& c : cases) {
        TestWorld w;
        w.File("assets/Bad.json", c.json);
        EXPECT_FALSE(w.LoadContent()) << c.json;
        // Compares a part of the message, so a case may leave out the file name, as all but the
        // first do.
        EXPECT_THAT(w.ContentError(), HasSubstr(c.error)) << c.json;
    }
}

}  // namespace
}  // namespace islands
