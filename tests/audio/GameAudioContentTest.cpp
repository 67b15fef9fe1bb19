#include "audio/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/content/Template.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace islands {
namespace {

TEST(GameAudioContent, ShipsTheClipsTheMixerAndTheManagerTemplate) {
    // The engine goes first, so nothing it holds outlives the content it points into.
    Content content;
    Engine engine;
    ASSERT_TRUE(content.Load(ISLANDS_CONTENT_DIR, engine)) << content.Error();
    for (const char* name :
         {"Respawn",       "EnoughResources", "FallOut",        "EnemyMakeDamage1",
          "PlayerGetHit1", "PlayerGetHit2",   "GetPowerupBeam", "AidUse",
          "Buy",           "LootItem",        "Vacuum",         "StationAmbience",
          "PistolShot",    "ShotgunShot",     "Reload",         "ChestOpen",
          "Footstep1",     "Footstep2",       "Footstep3",      "Footstep4",
          "PieceArrive",   "SourceBreak",     "BossAppear",     "BossRay",
          "BossHit",       "BossDeath",       "BossBlink",      "PipeHide"}) {
        const AudioClip* clip = content.Assets().Get<AudioClip>(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->SampleRate(), 22050) << name;
        EXPECT_EQ(clip->Channels(), 1) << name;
        EXPECT_GT(clip->Length(), 0.05) << name;
        EXPECT_LE(clip->Length(), 5.0) << name;
    }
    // The chunk's rumble lasts most of its eleven-second rise.
    const AudioClip* rumble = content.Assets().Get<AudioClip>("ChunkAppear");
    ASSERT_NE(rumble, nullptr);
    EXPECT_EQ(rumble->SampleRate(), 22050);
    EXPECT_EQ(rumble->Channels(), 1);
    EXPECT_GE(rumble->Length(), 6.0);
    EXPECT_LE(rumble->Length(), 11.0);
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

// How far one sample moves from the one before, at the given quantile of the whole clip.
float StepQuantile(const std::vector<float>& s, double q) {
    std::vector<float> steps;
    steps.reserve(s.size());
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    const auto at = steps.begin() + static_cast<std::ptrdiff_t>(q * (steps.size() - 1));
    std::nth_element(steps.begin(), at, steps.end());
    return *at;
}

float Rms(const std::vector<float>& s, std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i) sum += double(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / count));
}

TEST(GameAudioContent, EveryLoopJoinsItsEndToItsStartWithoutAStep) {
    Content content;
    Engine engine;
    ASSERT_TRUE(content.Load(ISLANDS_CONTENT_DIR, engine)) << content.Error();
    for (const char* name : {"MenuMusic", "AmbienceDefault", "AmbienceFantom", "StationAmbience",
                             "Vacuum", "BossRay", "Rails"}) {
        SCOPED_TRACE(name);
        const AudioClip* clip = content.Assets().Get<AudioClip>(name);
        ASSERT_NE(clip, nullptr);
        ASSERT_EQ(clip->Channels(), 1);
        const std::vector<float>& s = clip->Samples();
        const std::size_t tenth = static_cast<std::size_t>(clip->SampleRate() / 10);
        ASSERT_GT(s.size(), 4 * tenth);
        // The jump from the last sample back to the first is one the clip makes anyway...
        EXPECT_LE(std::abs(s.front() - s.back()), StepQuantile(s, 0.99));
        // ...and the sound goes on through it: no fade out before, no fade in after. Music
        // may be louder on its first downbeat than at the end of its last bar, as on any bar.
        const float end = Rms(s, s.size() - tenth, tenth);
        const float start = Rms(s, 0, tenth);
        EXPECT_GT(end, 0.05f) << "faded out before the seam";
        EXPECT_GT(start, 0.05f) << "fades in after the seam";
        EXPECT_LT(std::max(end, start) / std::min(end, start), 3.0f);
    }
}

}  // namespace
}  // namespace islands
