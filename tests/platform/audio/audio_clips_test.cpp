// The clip library: names are unique, WAV folders load all or nothing, synthesised clips
// check their samples.
#include "platform/audio/audio_clips.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/wav_builder.h"
#include "platform/store/errors.h"
#include "platform/store/temp_dir.h"

using namespace engine;
using engine::testing::TempDir;
using engine::testing::WavBuilder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// What counts is the clip object, not the name alone: adding the same pointer twice is accepted,
// while another clip under that name throws. The exception is caught by hand so that its message
// can be checked.
TEST(AudioClipsTest, ASecondClipUnderATakenNameIsRejectedAndTheFirstStays) {
    AudioClips clips;
    auto first = AudioClip::FromSamples("gavel", std::vector<float>(100, 0.f));
    clips.Add(first);
    clips.Add(first);  // the same clip again is harmless
    try {
        clips.Add(AudioClip::FromSamples("gavel", std::vector<float>(50, 0.f)));
        ADD_FAILURE() << "duplicate accepted";
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("'gavel' is already taken"));
    }
    EXPECT_EQ(clips.Find("gavel"), first);
    EXPECT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips.Find("stamp"), nullptr);
}

// A clip is named after its file without the extension, and 4000 frames at 8 kHz make 0.5 s.
TEST(AudioClipsTest, AWavFolderLoadsByFileStemAllOrNothing) {
    TempDir dir;
    WavBuilder b;
    b.Frames(4000).Write(dir / "judge.wav");  // 0.5 s at 8 kHz
    b.Frames(8000).Write(dir / "no.wav");
    AudioClips clips;
    EXPECT_EQ(clips.AddWavFolder(dir.path()), 2u);
    EXPECT_THAT(clips.Names(), ElementsAre("judge", "no"));
    EXPECT_FLOAT_EQ(clips.Find("judge")->length(), 0.5f);
    EXPECT_EQ(clips.Find("no")->origin(), AudioClip::Origin::kWavFile);
    EXPECT_EQ(clips.Find("no")->file(), dir / "no.wav");

    TempDir other;
    b.Frames(100).Write(other / "a.wav");
    // The broken file comes second by name, so a loader that added clips as it read them would
    // already have stored a.wav when it failed. All files must be read before the first is added.
    WavBuilder::WriteBytes(other / "b.wav", {'j', 'u', 'n', 'k'});
    AudioClips fresh;
    try {
        fresh.AddWavFolder(other.path());
        ADD_FAILURE() << "broken file accepted";
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("b.wav"));
    }
    EXPECT_EQ(fresh.size(), 0u) << "a.wav must not be half-added";
}

// Length is samples over rate: 22050 at 44100 Hz is 0.5 s. An empty name, a zero rate and a NaN
// sample are refused when the clip is made, and the message gives the sample's position counted
// from 0.
TEST(AudioClipsTest, SynthesisedClipsKnowTheirLengthAndRefuseBadSamples) {
    auto clip = AudioClip::FromSamples("beep", std::vector<float>(22050, 0.1f), 44100);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->DecodeSamples().size(), 22050u);

    EXPECT_THROW(AudioClip::FromSamples("", {0.f}), ContentError);
    EXPECT_THROW(AudioClip::FromSamples("beep", {0.f}, 0), ContentError);
    try {
        AudioClip::FromSamples("beep", {0.f, 0.f, std::nanf("")});
        ADD_FAILURE() << "NaN accepted";
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("'beep': sample 2"));
    }
}

// Such a clip knows its length before any sample exists. The synthesiser runs at the first request
// for samples, and its result is kept for later ones.
TEST(AudioClipsTest, AClipMadeOnDemandRunsItsSynthesiserOnceAtFirstUseToItsListedLength) {
    struct Case {
        size_t made;     // samples the synthesiser returns
        float value;     // of each
        float expected;  // of each sample the clip holds
    };
    // The listed length is 0.1 s at 10000 Hz, so 1000 samples. A result of 400 is padded with 600
    // zeros, 5000 is cut to 1000, and infinite samples become 0 instead of causing an error.
    const Case cases[] = {{1000, 0.5f, 0.5f}, {400, 0.5f, 0.5f}, {5000, 0.25f, 0.25f}, {1000, INFINITY, 0.f}};
    for (const Case& c : cases) {
        int runs = 0;
        auto clip = AudioClip::Synthesised("tone", 0.1, 10000, [&] {
            ++runs;
            return std::vector<float>(c.made, c.value);
        });
        EXPECT_FLOAT_EQ(clip->length(), 0.1f);
        EXPECT_FALSE(clip->samplesReady());
        EXPECT_EQ(runs, 0);
        const std::vector<float> samples = clip->DecodeSamples();
        ASSERT_EQ(samples.size(), 1000u) << "cut or padded to the listed length";
        EXPECT_EQ(samples.front(), c.expected);
        EXPECT_EQ(samples.back(), c.made >= 1000 ? c.expected : 0.f) << "padded with silence";
        // A second request through the other accessor; the run count below must still be 1.
        EXPECT_EQ(clip->samples().size(), 1000u);
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(clip->samplesReady());
    }
    // This synthesiser is never run: a bad name, length or rate, or a null function, is refused at
    // creation, not at first use.
    auto none = [] { return std::vector<float>{}; };
    EXPECT_THROW(AudioClip::Synthesised("", 1, 100, none), ContentError);
    EXPECT_THROW(AudioClip::Synthesised("x", 0, 100, none), ContentError);
    EXPECT_THROW(AudioClip::Synthesised("x", NAN, 100, none), ContentError);
    EXPECT_THROW(AudioClip::Synthesised("x", 1, 0, none), ContentError);
    EXPECT_THROW(AudioClip::Synthesised("x", 1, 100, nullptr), ContentError);
}

}  // namespace
