#include "audio/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/content/Template.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace islands {
namespace {

TEST(GameAudioContent, ShipsTheClipsTheMixerAndTheManagerTemplate) {
    // The engine goes first, so nothing it holds outlives the content it points into.
    Content content;
    Engine engine;
    ASSERT_TRUE(content.Load(ISLANDS_CONTENT_DIR, engine)) << content.Error();
    for (const char* name :
         {"Respawn", "ChunkAppear", "EnoughResources", "FallOut", "EnemyMakeDamage1",
          "PlayerGetHit1", "PlayerGetHit2", "GetPowerupBeam", "AidUse", "Buy", "LootItem", "Vacuum",
          "StationAmbience", "PistolShot", "ShotgunShot", "Reload", "ChestOpen"}) {
        const AudioClip* clip = content.Assets().Get<AudioClip>(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->SampleRate(), 22050) << name;
        EXPECT_EQ(clip->Channels(), 1) << name;
        EXPECT_GT(clip->Length(), 0.05) << name;
        EXPECT_LE(clip->Length(), 5.0) << name;
    }
    // The music loops long enough not to be heard repeating within a minute or two.
    for (const char* name : {"MenuMusic", "AmbienceDefault", "AmbienceFantom"}) {
        const AudioClip* clip = content.Assets().Get<AudioClip>(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->SampleRate(), 22050) << name;
        EXPECT_GE(clip->Length(), 20.0) << name;
    }
    const AudioMixer* mixer = content.Assets().Get<AudioMixer>("GameMixer");
    ASSERT_NE(mixer, nullptr);
    float db = 1.0f;
    for (const char* p : {"MasterVolume", "VoiceVolume", "SoundVolume"})
        EXPECT_TRUE(mixer->GetFloat(p, db)) << p;

    const Template* t = content.Assets().Get<Template>("AudioManager");
    ASSERT_NE(t, nullptr);
    ASSERT_NE(content.Instantiate(*t), nullptr);
    AudioManager* m = AudioManager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->SoundGroup(), mixer->FindGroup("Sound"));
    EXPECT_EQ(m->VoiceGroup(), mixer->FindGroup("Voice"));
    EXPECT_EQ(m->MinSoundDistance(), 1.0f);
    EXPECT_EQ(m->MaxSoundDistance(), 30.0f);
}

}  // namespace
}  // namespace islands
