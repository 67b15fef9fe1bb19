/*
 * Checks the WAVE decoder on files built in memory, then the way content loading uses it. The
 * first tests hand bytes straight to the reader and look at the samples or the error text it
 * returns. The last two write files into a test world and load its content, which shows how clips
 * get their names and how a bad file or a wrong clip name is reported.
 */
#include "platform/audio/WavReader.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioTestSupport.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace islands {
namespace {

using test::WavBytes;
using ::testing::HasSubstr;

// Passes a view of the string's bytes without copying them, so the string has to live until the
// reader returns.
WavReader::Result Read(const std::string& bytes) {
    return WavReader::Read({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
}

TEST(WavReader, DecodesSixteenBitAndFloatInMonoAndStereo) {
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f};
    struct Case {
        int format, bits, channels;
    };
    for (Case c : {Case{1, 16, 1}, Case{1, 16, 2}, Case{3, 32, 1}, Case{3, 32, 2}}) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << ", " << c.bits << " bits, "
                                        << c.channels << " ch");
        WavReader::Result r = Read(WavBytes(c.format, c.bits, c.channels, 22050, samples));
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.sampleRate, 22050);
        EXPECT_EQ(r.channels, c.channels);
        // The result counts single samples, not frames: the six values come back as six in stereo
        // too, where they form three frames.
        ASSERT_EQ(r.samples.size(), samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i)
            EXPECT_NEAR(r.samples[i], samples[i], 1.0 / 16384) << i;
    }
}

TEST(WavReader, ReadsTheExtensibleHeaderAndSkipsOtherChunksWithTheirPadding) {
    std::string bytes = WavBytes(1, 16, 1, 8000, {0.5f, -0.5f});
    // A 3-byte chunk (padded to 4) before "fmt ", and an extensible fmt whose sub-format says PCM.
    std::string fmt = bytes.substr(20, 16);
    // These two bytes replace the format code with 0xFFFE, which marks an extensible header. The
    // real code then stands at the start of the 16-byte sub-format, after the extension size of
    // 22, the valid bits and the channel mask.
    fmt[0] = '\xFE';
    fmt[1] = '\xFF';
    test::PutU16(fmt, 22);
    test::PutU16(fmt, 16);
    test::PutU32(fmt, 0x4);
    test::PutU16(fmt, 1);
    fmt += std::string(14, '\0');
    std::string rebuilt = "RIFF";
    // The explicit length of 8 keeps the zero bytes in the string. A reader that took the declared
    // size of 3 without the padding byte would look for "fmt " one byte too early.
    std::string body = "WAVELIST" + std::string("\x03\0\0\0abc\0", 8) + "fmt ";
    test::PutU32(body, static_cast<std::uint32_t>(fmt.size()));
    // The RIFF header, "WAVE" and the plain fmt chunk take 36 bytes (12 + 8 + 16), so the data
    // chunk starts there.
    body += fmt + bytes.substr(36);
    test::PutU32(rebuilt, static_cast<std::uint32_t>(body.size()));
    rebuilt += body;
    WavReader::Result r = Read(rebuilt);
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.sampleRate, 8000);
    ASSERT_EQ(r.samples.size(), 2u);
    EXPECT_NEAR(r.samples[0], 0.5f, 1e-3);
}

TEST(WavReader, RefusesBadFilesSayingWhatIsWrong) {
    const std::string good = WavBytes(1, 16, 1, 22050, {0.1f, 0.2f, 0.3f, 0.4f});
    std::string noData = good.substr(0, 36);
    // Four 16-bit samples declare 8 bytes of data; dropping the last 3 leaves the 5 that the
    // message mentions.
    std::string truncated = good.substr(0, good.size() - 3);
    std::string halfFrame = WavBytes(1, 16, 2, 22050, {0.1f, 0.2f, 0.3f});
    std::string zeroRate = good;
    // The fmt body starts at byte 20 and holds the format and channel count first, two bytes each,
    // so the sample rate is at bytes 24 to 27.
    zeroRate[24] = zeroRate[25] = zeroRate[26] = zeroRate[27] = '\0';
    struct Case {
        std::string name, bytes, message;
    };
    const std::vector<Case> cases = {
        {"empty", "", "not a WAVE file"},
        {"another format", "RIFF\x10\0\0\0AVI LIST", "not a WAVE file"},
        {"no fmt", std::string("RIFF\x04\0\0\0WAVE", 12), "no 'fmt ' chunk"},
        {"no data", noData, "no 'data' chunk"},
        {"data cut short", truncated, "chunk 'data' is cut short: 8 bytes declared, 5 in the file"},
        {"8-bit", WavBytes(1, 8, 1, 22050, {0.1f, 0.2f}),
         "8-bit integer PCM (code 1) is not supported"},
        {"16-bit float", WavBytes(3, 16, 1, 22050, {0.1f}),
         "16-bit float (code 3) is not supported"},
        {"compressed", WavBytes(2, 16, 1, 22050, {0.1f}), "(code 2) is not supported"},
        {"six channels", WavBytes(1, 16, 6, 22050, std::vector<float>(6, 0.0f)),
         "6 channels; only mono and stereo"},
        {"half a frame", halfFrame,
         "'data' chunk of 6 bytes is not a whole number of 4-byte frames"},
        {"zero rate", zeroRate, "sample rate 0 Hz"},
    };
    for (const Case& c : cases) {
        WavReader::Result r = Read(c.bytes);
        EXPECT_THAT(r.error, HasSubstr(c.message)) << c.name;
        EXPECT_TRUE(r.samples.empty()) << c.name;
    }
}

TEST(WavReader, ContentLoadsClipsByFileStemAndNamesTheFileOfABadOne) {
    test::TestWorld ok;
    ok.File("audio/ui/Beep.wav", WavBytes(1, 16, 1, 1000, std::vector<float>(1500, 0.1f)));
    ASSERT_TRUE(ok.LoadContent()) << ok.ContentError();
    // The folder is not part of the name, which is why the two files called Twice below collide
    // although they lie in different folders.
    const AudioClip* clip = ok.GetContent().Assets().Get<AudioClip>("Beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->Length(), 1.5);
    EXPECT_EQ(clip->SampleRate(), 1000);
    EXPECT_EQ(clip->Channels(), 1);

    // Both mistakes are expected in one error text, so loading has to go on past the first bad
    // file.
    test::TestWorld bad;
    bad.File("audio/Broken.wav", WavBytes(1, 16, 3, 22050, std::vector<float>(3, 0.0f)));
    bad.File("audio/a/Twice.wav", WavBytes(1, 16, 1, 22050, {0.0f}));
    bad.File("audio/b/Twice.wav", WavBytes(1, 16, 1, 22050, {0.0f}));
    EXPECT_FALSE(bad.LoadContent());
    EXPECT_THAT(bad.ContentError(),
                HasSubstr("audio/Broken.wav: 3 channels; only mono and stereo are supported"));
    EXPECT_THAT(bad.ContentError(), HasSubstr("Twice.wav: another clip is already named 'Twice'"));
}

// No scene places the template, so the reference must be checked while the content loads, not when
// an object is made from it.
TEST(WavReader, ContentNamesAMissingClipInAField) {
    test::TestWorld w;
    w.File("audio/Beep.wav", WavBytes(1, 16, 1, 22050, {0.0f}));
    w.File("templates/T.json", R"({"components": [{"type": "AudioSource", "_clip": "Missing"}]})");
    EXPECT_FALSE(w.LoadContent());
    EXPECT_THAT(w.ContentError(), HasSubstr("field '_clip': no AudioClip named 'Missing'"));
}

}  // namespace
}  // namespace islands
