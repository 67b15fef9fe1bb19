/*
 * Drives the player's settings through WindowSettings and checks them at three places: the key
 * written to the store, the value the getter gives back, and the effect in the running game, such
 * as the gain of a playing voice or the key bound to a jump. Values put into the store by hand go
 * past the setters, so they show what the getters do with bad data. Sound checks need the ambience
 * risen first and a frame after each change.
 */
#include "platform/window/WindowSettings.h"

#include "core/PlayerData.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/base/Log.h"
#include "platform/fps/InputBindings.h"
#include "support/GameScene.h"

#include <cmath>

namespace islands {
namespace {

struct WindowSettingsTest : test::GameScene {
    // The island's ambience, which plays from the start through the game's Sound group.
    float AmbienceGain() {
        for (const AudioBackend::Voice& v :
             w.GetEngine().Service<AudioSystem>().NullBackend()->Playing())
            if (v.clip && v.clip->Name() == "AmbienceDefault") return v.gain;
        return -1.0f;
    }
};

TEST_F(WindowSettingsTest, TheSoundVolumeIsStoredAndHeardInTheGainsOfWhatPlays) {
    WindowSettings settings(w.GetEngine());
    w.Seconds(2.5);  // the ambience has risen to its own volume
    const float full = AmbienceGain();
    ASSERT_GT(full, 0.0f);
    struct Case {
        float volume;
        bool quieter;
    };
    for (const Case c : {Case{0.5f, true}, Case{0.0f, true}, Case{1.0f, false}}) {
        SCOPED_TRACE(c.volume);
        ASSERT_TRUE(settings.SetSoundVolume(c.volume));
        // The fallback of -1 differs from every volume tried, so a missing key cannot pass for the
        // stored 0.
        EXPECT_EQ(store.GetFloat("SoundVolume", -1.0f), c.volume);
        EXPECT_EQ(settings.SoundVolume(), c.volume);
        w.Frames(1);
        if (c.quieter) {
            // Strictly under half even at volume 0.5, so a gain that merely scaled with the volume
            // would fail: it would land on exactly half.
            EXPECT_LT(AmbienceGain(), full * 0.5f);
        } else {
            EXPECT_FLOAT_EQ(AmbienceGain(), full);
        }
    }
    // The voices have their own volume, which leaves the sounds alone.
    ASSERT_TRUE(settings.SetVoiceVolume(0.2f));
    EXPECT_EQ(store.GetFloat("VoiceVolume", -1.0f), 0.2f);
    w.Frames(1);
    EXPECT_FLOAT_EQ(AmbienceGain(), full);
}

TEST_F(WindowSettingsTest, TheWindowsOwnChoicesHaveTheirOwnKeysAndBadValuesFallBack) {
    WindowSettings settings(w.GetEngine());
    EXPECT_EQ(settings.Size(), WindowSettings::DefaultSize);
    EXPECT_EQ(settings.WindowMode(), WindowSettings::Mode::Windowed);
    EXPECT_TRUE(settings.Vsync());
    settings.SetSize({1920, 1080});
    settings.SetWindowMode(WindowSettings::Mode::Borderless);
    settings.SetVsync(false);
    settings.SetSenseRatio(9.0f);
    EXPECT_EQ(store.GetInt("WindowWidth"), 1920);
    EXPECT_EQ(store.GetInt("WindowHeight"), 1080);
    EXPECT_EQ(store.GetInt("WindowMode"), 1);
    // Off is stored as 0, and the fallback of -1 tells that from a key never written.
    EXPECT_EQ(store.GetInt("WindowVsync", -1), 0);
    EXPECT_FLOAT_EQ(store.GetFloat("SenseRatio"), WindowSettings::MaxSenseRatio);
    // Written past the setters while the same object lives, so the getters have to read the store
    // anew. The width of 3 spoils the whole size: the stored height of 1080 is dropped with it.
    store.SetInt("WindowMode", 7);
    store.SetInt("WindowWidth", 3);
    EXPECT_EQ(settings.WindowMode(), WindowSettings::Mode::Windowed);
    EXPECT_EQ(settings.Size(), WindowSettings::DefaultSize);
}

TEST_F(WindowSettingsTest, ARebindingIsKeptAndTakenBackInTheNextSession) {
    WindowSettings(w.GetEngine()).Rebind(InputBindings::Jump, Key::F);
    EXPECT_EQ(w.GetEngine().Service<InputBindings>().KeyFor(InputBindings::Jump), Key::F);
    EXPECT_EQ(store.GetString("KeyBinding_Jump"), "F");

    // A second world plays the next session: the binding is copied into its store by hand, and
    // Load must come after the strings are written to pick them up.
    test::TestWorld next;
    next.GetEngine().GetSettings().SetString("KeyBinding_Jump", "F");
    next.GetEngine().GetSettings().SetString("KeyBinding_Run", "NoSuchKey");
    InputBindings& bindings = next.GetEngine().Service<InputBindings>();
    bindings.Load(next.GetEngine().GetSettings());
    EXPECT_EQ(bindings.KeyFor(InputBindings::Jump), Key::F);
    EXPECT_EQ(bindings.KeyFor(InputBindings::Run), Key::LeftShift) << "a bad name is skipped";
    EXPECT_TRUE(Log::Contains("NoSuchKey"));
}

TEST_F(WindowSettingsTest, EachChoiceIsOneCommitOfASettingAndHandStoredNonsenseReadsAsDefault) {
    WindowSettings settings(w.GetEngine());
    const auto before = store.SaveCount();
    settings.SetSize({1920, 1080});  // two keys, one commit
    settings.SetSenseRatio(2.0f);
    settings.SetVsync(false);
    EXPECT_EQ(store.SaveCount(), before + 3);
    EXPECT_EQ(store.CommitsByAction().at("setting"), 3u);
    EXPECT_TRUE(store.Faults().empty());

    struct Case {
        const char* key;
        float floatValue;  // stored as a float when the int is unused
        int intValue;
    };
    const float nan = std::nanf("");
    for (const Case c : {Case{"SenseRatio", nan, 0}, Case{"SenseRatio", 1e30f, 0},
                         Case{"SoundVolume", nan, 0}, Case{"SoundVolume", -2.0f, 0},
                         Case{"WindowWidth", 0, 0}, Case{"WindowWidth", 0, 1000000000},
                         Case{"WindowHeight", 0, -5}, Case{"WindowMode", 0, 9}}) {
        SCOPED_TRACE(c.key);
        WindowSettings fresh(w.GetEngine());
        // Only the one bad key is left in the store, so the getters below must all give their
        // defaults.
        store.DeleteAll();
        const bool isFloat =
            std::string_view(c.key) == "SenseRatio" || std::string_view(c.key) == "SoundVolume";
        if (isFloat) {
            store.SetFloat(c.key, c.floatValue);
        } else {
            store.SetInt(c.key, c.intValue);
        }
        // Cleared after the write, so the warning looked for below comes from the reads.
        Log::Clear();
        EXPECT_EQ(fresh.Size(), WindowSettings::DefaultSize);
        // A stored 1e30 reads as 1, not as the limit: the setter clamps, while the getter falls
        // back to the default.
        EXPECT_EQ(fresh.SenseRatio(), 1.0f);
        EXPECT_EQ(fresh.SoundVolume(), 1.0f);
        EXPECT_EQ(fresh.WindowMode(), WindowSettings::Mode::Windowed);
        EXPECT_TRUE(Log::Contains(c.key, LogLevel::Warning));
        if (std::string_view(c.key) == "SenseRatio") {
            EXPECT_EQ(PlayerData::SenseRatio(), 1.0f);
        }
    }
}

}  // namespace
}  // namespace islands
