/*
 * Feeds lists of voices to the mixer and checks the samples that come out, frame by frame. The
 * clips are ramps whose value tells which clip frame was read, so a single output number shows
 * pitch, position and looping at once. Control runs in two steps: a list says which voices should
 * sound, then a mix advances them. The mixer keeps each voice's place under its id between lists.
 */
#include "platform/window/VoiceMixer.h"

#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <vector>

namespace islands {
namespace {

// A mono clip whose sample k is k / 1000, so a mix shows where the read position was.
AudioClip Ramp(int rate, int frames) {
    AudioClip clip;
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int k = 0; k < frames; ++k)
        samples[static_cast<std::size_t>(k)] = static_cast<float>(k) / 1000.0f;
    clip.SetSamples(rate, 1, std::move(samples));
    return clip;
}

AudioBackend::Voice VoiceOf(const AudioClip& clip, std::uint64_t id, float gain = 1.0f,
                            float pitch = 1.0f, bool loop = false) {
    AudioBackend::Voice v;
    v.id = id;
    // The voice holds only a pointer, so the clip must outlive the mixing done with it. Pass a
    // named clip, not a temporary.
    v.clip = &clip;
    v.gain = gain;
    v.pitch = pitch;
    v.loop = loop;
    return v;
}

std::vector<float> Mix(VoiceMixer& mixer, std::size_t frames) {
    // Two floats a frame, left then right. The buffer starts at 99 so that a sample the mixer
    // failed to write would stand out, silence included.
    std::vector<float> out(frames * 2, 99.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(VoiceMixer, StepsThroughClipsByPitchTimesClipRateOverTheOutputRate) {
    struct Case {
        int clipRate;
        float pitch;
        double step;  // clip frames per output frame
    };
    // The output runs at 48000 frames a second, so a 96000 clip at half pitch steps 96000 * 0.5 /
    // 48000 = 1 frame at a time.
    const Case cases[] = {{48000, 1.0f, 1.0},
                          {24000, 1.0f, 0.5},
                          {48000, 2.0f, 2.0},
                          {96000, 0.5f, 1.0},
                          {44100, 1.0f, 44100.0 / 48000.0}};
    for (const Case& c : cases) {
        // The largest step is 2, so 100 output frames read up to clip frame 198 and no case
        // reaches the end.
        const AudioClip clip = Ramp(c.clipRate, 1000);
        VoiceMixer mixer;
        const AudioBackend::Voice v = VoiceOf(clip, 1);
        AudioBackend::Voice pitched = v;
        pitched.pitch = c.pitch;
        mixer.SetVoices({&pitched, 1});
        const std::vector<float> out = Mix(mixer, 100);
        for (std::size_t i = 0; i < 100; ++i) {
            // A position between two frames reads a value between them: output frame 3 at a step
            // of 0.5 is clip frame 1.5, which gives 0.0015.
            const float expected = static_cast<float>(static_cast<double>(i) * c.step / 1000.0);
            ASSERT_NEAR(out[i * 2], expected, 1e-5f)
                << c.clipRate << " " << c.pitch << " frame " << i;
            ASSERT_EQ(out[i * 2], out[i * 2 + 1]) << "a mono clip plays on both sides";
        }
    }
}

TEST(VoiceMixer, AddsVoicesWithTheirGainAndKeepsTheSumWithinRange) {
    AudioClip loud;
    loud.SetSamples(48000, 2, std::vector<float>(200, 0.8f));
    const AudioClip ramp = Ramp(48000, 1000);
    VoiceMixer mixer;
    const AudioBackend::Voice voices[] = {VoiceOf(ramp, 1, 0.5f), VoiceOf(loud, 2, 0.5f)};
    mixer.SetVoices(voices);
    std::vector<float> out = Mix(mixer, 10);
    // The left side of frame 4: the ramp gives 0.004 at half gain and the loud clip 0.8 at half
    // gain, 0.402 together.
    EXPECT_NEAR(out[2 * 4], 0.004f * 0.5f + 0.4f, 1e-5f);
    const AudioBackend::Voice twice[] = {VoiceOf(loud, 2, 1.0f), VoiceOf(loud, 3, 1.0f)};
    mixer.SetVoices(twice);
    out = Mix(mixer, 10);
    // Two voices at 0.8 would add up to 1.6, which is held at 1.
    EXPECT_EQ(out[0], 1.0f);
}

TEST(VoiceMixer, KeepsEachVoicesPositionAcrossListsAndDropsVoicesThatLeaveOrEnd) {
    const AudioClip ramp = Ramp(48000, 150);
    VoiceMixer mixer;
    AudioBackend::Voice v = VoiceOf(ramp, 7);
    // The position is in seconds: 0.5 / 480 * 48000 is 50 frames.
    v.position = 0.5 / 480.0;  // starts 50 frames in, as the game says
    mixer.SetVoices({&v, 1});
    Mix(mixer, 40);
    // Resubmitting the same voice (the game's next frame) does not restart it.
    mixer.SetVoices({&v, 1});
    std::vector<float> out = Mix(mixer, 70);
    // The start at 50 plus the 40 frames already mixed puts the next read at frame 90. That leaves
    // 60 of the clip's 150 frames, so the last sound is at output frame 59.
    EXPECT_NEAR(out[0], 0.090f, 1e-5f);
    EXPECT_NEAR(out[2 * 59], 0.149f, 1e-5f);
    EXPECT_EQ(out[2 * 60], 0.0f) << "an unlooped voice stops at the clip's end";
    EXPECT_EQ(mixer.ActiveCount(), 0u);

    AudioBackend::Voice looped = VoiceOf(ramp, 8, 1.0f, 1.0f, true);
    mixer.SetVoices({&looped, 1});
    out = Mix(mixer, 160);
    // Output frame 150 is back at clip frame 0, and 155 reads clip frame 5.
    EXPECT_NEAR(out[2 * 150], 0.0f, 1e-5f);
    EXPECT_NEAR(out[2 * 155], 0.005f, 1e-5f);
    // A looped voice has no end of its own, so leaving it off the list is what stops it.
    mixer.SetVoices({});
    out = Mix(mixer, 4);
    EXPECT_EQ(out[0], 0.0f);
}

}  // namespace
}  // namespace islands
