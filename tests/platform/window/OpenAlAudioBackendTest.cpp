#include "platform/window/OpenAlAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/base/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace islands {
namespace {

// OpenAL's null device: no sound card needed, the sources still play.
std::unique_ptr<OpenAlAudioBackend> OpenNull() {
    setenv("ALSOFT_DRIVERS", "null", 1);
    return OpenAlAudioBackend::Open();
}

TEST(OpenAlAudioBackend, NamesTheDeviceItOpenedAndSaysSoInTheLog) {
    Log::Clear();
    auto backend = OpenNull();
    if (!backend) GTEST_SKIP() << "no OpenAL here";
    // The name OpenAL gives the device it holds open, not the one asked for (none was).
    ASSERT_FALSE(backend->DeviceName().empty());
    EXPECT_TRUE(
        Log::Contains("Audio: OpenAL plays on '" + backend->DeviceName() + "'.", LogLevel::Info));
}

TEST(OpenAlAudioBackend, PlacesEachVoiceWhereItIsAroundTheListenerAtTheGamesGain) {
    auto backend = OpenNull();
    if (!backend) GTEST_SKIP() << "no OpenAL here";
    AudioClip mono, stereo;
    mono.SetSamples(22050, 1, std::vector<float>(22050, 0.1f));
    stereo.SetSamples(22050, 2, std::vector<float>(44100, 0.1f));
    struct Case {
        const AudioClip* clip;
        float blend;
        glm::vec3 heading;
        glm::vec3 placed;
    };
    const Case cases[] = {
        {&stereo, 0.0f, {0, 0, 0}, {0, 0, 0}},  // all around: in the middle
        {&mono, 1.0f, {6, 0, 0}, {1, 0, 0}},    // to the right, however far
        {&mono, 1.0f, {0, 0, -2}, {0, 0, -1}},  // behind
        {&stereo, 1.0f, {0, 3, 0}, {0, 1, 0}},  // overhead: a stereo clip is placed as mono
        {&mono, 0.5f, {4, 0, 0}, {0.7071f, 0, 0.7071f}},  // half placed: half way round
    };
    std::vector<AudioBackend::Voice> voices;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        AudioBackend::Voice v;
        v.id = i + 1;
        v.clip = cases[i].clip;
        v.loop = true;
        v.gain = 0.25f + 0.1f * static_cast<float>(i);
        v.pitch = 1.25f;
        v.spatialBlend = cases[i].blend;
        v.heading = cases[i].heading;
        voices.push_back(v);
    }
    backend->Submit(voices, 0.0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const auto state = backend->State(i + 1);
        ASSERT_TRUE(state.has_value());
        EXPECT_TRUE(state->relative);
        EXPECT_NEAR(state->gain, voices[i].gain, 1e-5f);
        EXPECT_NEAR(state->pitch, 1.25f, 1e-5f);
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(state->position[axis], cases[i].placed[axis], 1e-3f);
    }
    // A voice the game no longer lists has stopped; the others follow the game's gain.
    voices.erase(voices.begin());
    voices[0].gain = 0.05f;
    backend->Submit(voices, 0.1);
    EXPECT_FALSE(backend->State(1).has_value());
    EXPECT_NEAR(backend->State(2)->gain, 0.05f, 1e-5f);
}

}  // namespace
}  // namespace islands
