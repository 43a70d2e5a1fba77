// WAV headers: the length without decoding, the chunk walk, and clear errors for broken files.
#include "platform/audio/wav_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

#include "platform/audio/wav_builder.h"
#include "platform/store/errors.h"
#include "platform/store/temp_dir.h"

using namespace engine;
using engine::testing::TempDir;
using engine::testing::WavBuilder;
using ::testing::AllOf;
using ::testing::HasSubstr;

namespace {

// Turns the outcome into text, so a file that is wrongly accepted fails the substring checks with
// a readable "no error". Exceptions of other types pass through and fail the test.
std::string HeaderError(const std::filesystem::path& file) {
    try {
        ReadWavHeader(file);
    } catch (const ContentError& e) {
        return e.what();
    }
    return "no error";
}

struct FormatCase {
    const char* label;
    uint16_t format, channels, bits;
    uint32_t rate;
    size_t frames;
    double seconds;
};

TEST(WavHeaderTest, LengthComesFromTheDataChunkForEveryReadableFormat) {
    // The expected seconds are frames / rate, for example 11025 / 22050 = 0.5, whatever the
    // channels and bit depth.
    const FormatCase cases[] = {
        {"8-bit mono", 1, 1, 8, 8000, 4000, 0.5},
        {"16-bit stereo", 1, 2, 16, 22050, 11025, 0.5},
        {"24-bit mono", 1, 1, 24, 48000, 72000, 1.5},
        {"32-bit float stereo", 3, 2, 32, 44100, 44100, 1.0},
    };
    TempDir dir;
    for (const auto& c : cases) {
        WavBuilder b;
        b.format = c.format;
        b.channels = c.channels;
        b.bitsPerSample = c.bits;
        b.sampleRate = c.rate;
        // Frames sizes the data from the channels and bits, so it has to come after they are set.
        // Each round overwrites the same file.
        b.Frames(c.frames).Write(dir / "clip.wav");
        WavInfo info = ReadWavHeader(dir / "clip.wav");
        EXPECT_DOUBLE_EQ(info.length(), c.seconds) << c.label;
        EXPECT_EQ(info.channels, c.channels) << c.label;
        EXPECT_EQ(info.sampleRate, int(c.rate)) << c.label;
        EXPECT_EQ(info.frameCount(), c.frames) << c.label;
    }
}

TEST(WavHeaderTest, SkipsOtherChunksIncludingTheirPaddingByte) {
    TempDir dir;
    WavBuilder b;
    // An odd-sized "LIST" chunk is followed by one pad byte that is not part of its size.
    const char list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // The chunk takes 12 bytes: 8 of header, 3 of content and the pad. A walk that moved on by the
    // stated 3 alone would look for the next chunk at the pad byte and miss "data".
    b.chunkBeforeData.assign(list, list + sizeof list);
    b.Frames(800).Write(dir / "tagged.wav");
    WavInfo info = ReadWavHeader(dir / "tagged.wav");
    EXPECT_DOUBLE_EQ(info.length(), 0.1);
    // The RIFF header is 12 bytes, the "fmt " chunk 8 + 16 = 24, the extra chunk 12 and the data
    // chunk's own header 8, so the samples begin at byte 56.
    EXPECT_EQ(info.dataOffset, 12u + 24u + sizeof list + 8u);
}

TEST(WavHeaderTest, BrokenFilesAreErrorsThatNameTheFile) {
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
        const char* says;
    };
    // The change runs after the 100 frames are laid down, so it alters the header fields while the
    // 200 bytes of 16-bit sample data stay as they are.
    auto built = [](auto change) {
        WavBuilder b;
        b.Frames(100);
        change(b);
        return b.Bytes();
    };
    std::vector<uint8_t> noData = built([](WavBuilder&) {});
    // Cutting at byte 36 leaves a well-formed start that ends right where the "data" chunk should
    // begin.
    noData.resize(12 + 24);  // header and "fmt " only
    std::vector<uint8_t> notRiff = built([](WavBuilder&) {});
    std::memcpy(notRiff.data(), "RIFX", 4);
    const Case cases[] = {
        {"empty", {}, "too short"},
        {"not riff", notRiff, "not a WAV file"},
        {"no data chunk", noData, "no \"data\" chunk"},
        {"truncated data", built([](WavBuilder& b) { b.dataSizeOverride = 5000; }), "truncated"},
        {"compressed", built([](WavBuilder& b) { b.format = 2; }), "unsupported sample format 2"},
        {"12-bit", built([](WavBuilder& b) { b.bitsPerSample = 12; }), "12 bits"},
        {"bad block size", built([](WavBuilder& b) { b.blockAlignOverride = 3; }), "block size 3"},
        {"no channels", built([](WavBuilder& b) { b.channels = 0; }), "0 channels"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const auto file = dir / (std::string(c.label) + ".wav");
        WavBuilder::WriteBytes(file, c.bytes);
        // The message must hold both the full path and the reason, so that whoever reads it can
        // find the file at fault.
        EXPECT_THAT(HeaderError(file), AllOf(HasSubstr(file.string()), HasSubstr(c.says))) << c.label;
    }
}

TEST(WavHeaderTest, AMissingFileIsAnErrorThatNamesIt) {
    TempDir dir;
    EXPECT_THAT(HeaderError(dir / "gone.wav"), AllOf(HasSubstr("gone.wav"), HasSubstr("cannot open")));
}

TEST(WavDecodeTest, IntegerAndFloatSamplesBecomeFloatsInPlusMinusOne) {
    TempDir dir;
    WavBuilder b16;
    b16.data = {0xFF, 0x7F, 0x00, 0x80, 0x00, 0x00, 0x00, 0x40};  // 32767, -32768, 0, 16384
    b16.Write(dir / "16.wav");
    auto s16 = DecodeWavSamples(dir / "16.wav", ReadWavHeader(dir / "16.wav"));
    ASSERT_EQ(s16.size(), 4u);
    // Samples are divided by 32768, so the largest positive one gives 32767 / 32768 = 0.99997 and
    // needs a tolerance, while -32768 gives exactly -1.
    EXPECT_NEAR(s16[0], 1.f, 1e-4);
    EXPECT_FLOAT_EQ(s16[1], -1.f);
    EXPECT_FLOAT_EQ(s16[2], 0.f);
    EXPECT_FLOAT_EQ(s16[3], 0.5f);

    WavBuilder b8;
    b8.bitsPerSample = 8;
    // 8-bit WAV samples are unsigned with silence at 128. 0 becomes -1, and 255 becomes 127 / 128
    // = 0.992, hence the wider tolerance.
    b8.data = {128, 0, 255};
    b8.Write(dir / "8.wav");
    auto s8 = DecodeWavSamples(dir / "8.wav", ReadWavHeader(dir / "8.wav"));
    EXPECT_THAT(s8, ::testing::ElementsAre(0.f, -1.f, ::testing::FloatNear(1.f, 0.01f)));

    WavBuilder b24;
    b24.bitsPerSample = 24;
    // The bytes read low to high as 0xC00000. The top bit is the sign and must be extended from 24
    // bits; read as unsigned, the sample would come out as 1.5.
    b24.data = {0x00, 0x00, 0xC0};  // -4194304 = -0.5
    b24.Write(dir / "24.wav");
    EXPECT_THAT(DecodeWavSamples(dir / "24.wav", ReadWavHeader(dir / "24.wav")),
                ::testing::ElementsAre(-0.5f));

    WavBuilder bf;
    bf.format = 3;
    bf.bitsPerSample = 32;
    const float values[] = {0.25f, std::numeric_limits<float>::quiet_NaN()};
    bf.data.resize(sizeof values);
    // The float bits are copied unchanged, so the NaN reaches the decoder as it would from a real
    // file.
    std::memcpy(bf.data.data(), values, sizeof values);
    bf.Write(dir / "f.wav");
    // A NaN in a damaged file becomes silence rather than poisoning the mix.
    EXPECT_THAT(DecodeWavSamples(dir / "f.wav", ReadWavHeader(dir / "f.wav")),
                ::testing::ElementsAre(0.25f, 0.f));
}

}  // namespace
