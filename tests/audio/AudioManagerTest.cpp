/*
 * Checks how the audio manager turns volumes from 0 to 1 into mixer decibels, keeps voice and
 * sound volumes in the settings store and holds its place as the one instance. Volumes go in
 * through the manager and come back as decibels from the mixer's exposed parameters. The instance
 * is static and a second manager gives way to the first, so one world must be gone before the next
 * is loaded. Whatever the manager reads at creation has to be in place before Load.
 */
#include "audio/AudioManager.h"

#include "GameAudioWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace islands {
namespace {

using test::GameAudioWorld;

TEST(AudioManager, MapsAVolumeOfZeroToOneOntoMinus80To0Decibels) {
    GameAudioWorld w;
    ASSERT_TRUE(w.Load("")) << w.ContentError();
    AudioManager* m = AudioManager::Instance();
    ASSERT_NE(m, nullptr);
    struct Case {
        AudioGroupName group;
        float volume;
        const char* parameter;
        float db;
    };
    // The scale is linear in decibels, 80 * volume - 80 after clamping to 0..1: 0.25 gives 20 - 80
    // = -60, while 1.5 counts as 1 and -2 as 0.
    const Case cases[] = {
        {AudioGroupName::Sound, 0.0f, "SoundVolume", -80.0f},
        {AudioGroupName::Sound, 1.5f, "SoundVolume", 0.0f},
        {AudioGroupName::Master, 0.25f, "MasterVolume", -60.0f},
        {AudioGroupName::Voice, 0.5f, "VoiceVolume", -40.0f},
        {AudioGroupName::Sound, -2.0f, "SoundVolume", -80.0f},
        {AudioGroupName::Voice, 1.0f, "VoiceVolume", 0.0f},
    };
    for (const Case& c : cases) {
        m->SetGroupVolume(c.group, c.volume);
        EXPECT_FLOAT_EQ(w.Parameter(c.parameter), c.db) << c.parameter << " at " << c.volume;
    }
    // A value outside the enum must change nothing. The 0.5 would show as -40 dB, which differs
    // from what the last case of each group left behind.
    m->SetGroupVolume(static_cast<AudioGroupName>(3), 0.5f);
    EXPECT_FLOAT_EQ(w.Parameter("MasterVolume"), -60.0f);
    EXPECT_FLOAT_EQ(w.Parameter("VoiceVolume"), 0.0f);
    EXPECT_FLOAT_EQ(w.Parameter("SoundVolume"), -80.0f);
    EXPECT_FALSE(Log::Contains("AudioMixer"));
}

TEST(AudioManager, AppliesTheStoredVolumesAtCreationAndLeavesMasterAlone) {
    {
        GameAudioWorld w;
        // The stored volumes go in before Load because the manager applies them while it is being
        // created.
        w.GetEngine().GetSettings().SetFloat("VoiceVolume", 0.25f);
        w.GetEngine().GetSettings().SetFloat("SoundVolume", 0.75f);
        // Master starts at -3 dB, a level the mixer file alone supplies, so finding it unchanged
        // shows that creation did not write to it.
        w.mixerJson = (R"({"type": "AudioMixer", "groups": [{"name": "Master", "volume": -3},
            {"name": "Voice", "parent": "Master"}, {"name": "Sound", "parent": "Master"}],
            "exposed": [{"name": "MasterVolume", "group": "Master"}, {"name": "VoiceVolume", "group": "Voice"},
                        {"name": "SoundVolume", "group": "Sound"}]})");
        ASSERT_TRUE(w.Load("")) << w.ContentError();
        EXPECT_FLOAT_EQ(w.Parameter("VoiceVolume"), -60.0f);
        EXPECT_FLOAT_EQ(w.Parameter("SoundVolume"), -20.0f);
        EXPECT_FLOAT_EQ(w.Parameter("MasterVolume"), -3.0f);
        EXPECT_FLOAT_EQ(AudioManager::Instance()->VoiceVolume(), 0.25f);
    }
    // The first world ended with its block, so this one gets its own manager and starts with no
    // stored volumes.
    GameAudioWorld fresh;
    ASSERT_TRUE(fresh.Load("")) << fresh.ContentError();
    EXPECT_FLOAT_EQ(AudioManager::Instance()->SoundVolume(), 1.0f);
    EXPECT_FLOAT_EQ(fresh.Parameter("SoundVolume"), 0.0f) << "no stored volume is full volume";
}

TEST(AudioManager, VolumeControlsStoreSaveAndApply) {
    GameAudioWorld w;
    ASSERT_TRUE(w.Load("")) << w.ContentError();
    AudioManager* m = AudioManager::Instance();
    SettingsStore& settings = w.GetEngine().GetSettings();
    // Counting from here leaves out any saves made during loading; each setter must then add
    // exactly one.
    const auto saves = settings.SaveCount();
    m->SetVoiceVolume(0.5f);
    EXPECT_EQ(settings.SaveCount(), saves + 1);
    m->SetSoundVolume(0.1f);
    EXPECT_EQ(settings.SaveCount(), saves + 2);
    EXPECT_FLOAT_EQ(settings.GetFloat("VoiceVolume"), 0.5f);
    EXPECT_FLOAT_EQ(settings.GetFloat("SoundVolume"), 0.1f);
    EXPECT_FLOAT_EQ(w.Parameter("VoiceVolume"), -40.0f);
    EXPECT_FLOAT_EQ(w.Parameter("SoundVolume"), -72.0f);
    // Clamping comes before storing, so 3.0 is saved as 1.0 and not just limited on its way to the
    // mixer.
    m->SetSoundVolume(3.0f);
    EXPECT_FLOAT_EQ(settings.GetFloat("SoundVolume"), 1.0f)
        << "the stored volume stays within 0..1";
    EXPECT_FLOAT_EQ(w.Parameter("SoundVolume"), 0.0f);
}

TEST(AudioManager, ASecondManagerInALaterSceneDestroysItselfAndTheFirstKeepsItsSettings) {
    GameAudioWorld w;
    // The late copy carries a different distance and sound group, so the checks below would notice
    // if its values replaced those of the first manager.
    w.File("scenes/Menu2.json",
           R"({"objects": [{"template": "AudioManager", "name": "Late", "overrides": [
        {"path": "", "type": "AudioManager", "_maxDefaultSoundDistance": 99, "_soundGroup": "GameMixer/Voice"}]}]})");
    ASSERT_TRUE(w.Load("")) << w.ContentError();
    AudioManager* first = AudioManager::Instance();
    first->SetSoundVolume(0.5f);
    // The mixer is set directly to -12 dB and the store to 0. A copy that applied stored volumes
    // would pull the parameter down to -80.
    w.Mixer().SetFloat("VoiceVolume", -12.0f);
    w.GetEngine().GetSettings().SetFloat("VoiceVolume", 0.0f);
    ASSERT_TRUE(w.LoadScene("Menu2"));
    // The copy's object is looked for only after a frame has run.
    w.Frames(1);
    EXPECT_EQ(AudioManager::Instance(), first);
    EXPECT_FALSE(first->IsDestroyed());
    // The first manager lives in the persistent scene, which is how it outlasts the change to
    // Menu2.
    EXPECT_EQ(w.GetEngine().PersistentScene().Find("AudioManager"), &first->GetObject());
    EXPECT_EQ(w.Find("Late"), nullptr) << "the copy destroyed its whole object";
    EXPECT_EQ(first->MaxSoundDistance(), 30.0f);
    EXPECT_EQ(first->SoundGroup(), w.Group("Sound"));
    EXPECT_FLOAT_EQ(w.Parameter("VoiceVolume"), -12.0f) << "the copy applied no stored volume";
    EXPECT_FLOAT_EQ(w.Parameter("SoundVolume"), -40.0f);
}

TEST(AudioManager, InstanceIsClearedWhenTheManagerIsDestroyed) {
    {
        GameAudioWorld w;
        ASSERT_TRUE(w.Load("")) << w.ContentError();
        AudioManager* m = AudioManager::Instance();
        ASSERT_NE(m, nullptr);
        w.GetEngine().Destroy(&m->GetObject());
        w.Frames(1);
        EXPECT_EQ(AudioManager::Instance(), nullptr);
        // "S" is the scene that Load wrote, and it holds the manager template, so loading it again
        // creates a new manager.
        ASSERT_TRUE(w.LoadScene("S"));
        EXPECT_NE(AudioManager::Instance(), nullptr) << "a later scene's manager takes over";
    }
    EXPECT_EQ(AudioManager::Instance(), nullptr) << "gone with its engine";
}

TEST(AudioManager, WithoutAMixerItLogsAndSkips) {
    test::TestWorld w;
    // The component is added without content, so no mixer is assigned. The message is expected at
    // once, with no frame run in between.
    w.Create("Manager")->AddComponent<AudioManager>();
    EXPECT_TRUE(Log::Contains("AudioManager on 'Manager' has no audio mixer to set VoiceVolume."));
    EXPECT_EQ(AudioManager::Instance()->SoundGroup(), nullptr);
}

}  // namespace
}  // namespace islands
