// Sound out: the mixer follows the audio models (play, one-shots, pause, stop, a clip that
// ends), and without a device the game stays silent with one line in the log.
#include "platform/sdl/audio_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/engine.h"
#include "platform/log/log.h"

using namespace engine;

namespace {

AudioClipRef Tone(const char* name, float seconds) {
    std::vector<float> s(size_t(seconds * 8000));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.3f * std::sin(float(i) * 0.2f);
    return AudioClip::FromSamples(name, std::move(s), 8000);
}

// SDL's dummy driver is a device that plays into nothing, on any machine.
sdl::AudioOutput* OpenDummyDevice() {
    setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
    return new sdl::AudioOutput;
}

struct AudioOutputTest : ::testing::Test {
    Engine engine;
    std::unique_ptr<sdl::AudioOutput> device{OpenDummyDevice()};
    sdl::AudioOutput& out = *device;
    AudioSource& source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            engine.Step();
            out.Update(engine.audio());
        }
    }
    void SetUp() override {
        if (!out.active()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    }
};

TEST_F(AudioOutputTest, ChannelsFollowPlayOneShotsPauseAndStop) {
    source.SetClip(Tone("long", 5));
    source.Play();
    Frame();
    EXPECT_EQ(out.playingChannels(), 1);
    source.PlayOneShot(Tone("blip", 3), 0.5f);
    Frame();
    EXPECT_EQ(out.playingChannels(), 2);
    source.pitch = 1.5f;  // restarts the clip at its place, on a channel still
    Frame();
    EXPECT_EQ(out.playingChannels(), 2);
    source.Pause();
    Frame();
    EXPECT_EQ(out.playingChannels(), 2) << "paused channels are kept";
    source.Stop();
    Frame();
    EXPECT_EQ(out.playingChannels(), 0);
    EXPECT_GT(out.cachedBytes(), 0u);
}

TEST_F(AudioOutputTest, AClipThatEndsAndADisabledSourceFreeTheirChannels) {
    source.SetClip(Tone("short", 0.1f));
    source.Play();
    Frame();
    EXPECT_EQ(out.playingChannels(), 1);
    Frame(30);  // half a second: the clip ended in the model
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(out.playingChannels(), 0);

    source.SetClip(Tone("again", 5));
    source.loop = true;
    source.Play();
    Frame();
    EXPECT_EQ(out.playingChannels(), 1);
    source.gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(out.playingChannels(), 0);
}

TEST(AudioOutputWithoutDeviceTest, StaysSilentAndSaysSoOnce) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Engine engine;
    uint64_t since = Log::NextIndex();
    {
        sdl::AudioOutput out;
        EXPECT_FALSE(out.active());
        auto& s = GameObject::Create("speaker")->AddComponent<AudioSource>();
        s.SetClip(Tone("tone", 1));
        s.Play();
        engine.Step();
        out.Update(engine.audio());  // nothing to do, nothing breaks
        EXPECT_EQ(out.playingChannels(), 0);
    }
    int lines = 0;
    for (const LogLine& l : Log::Lines(since)) lines += l.text.find("Sound is off") != std::string::npos;
    EXPECT_EQ(lines, 1);
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
