// Audio sources: playback in real time scaled by pitch, loops, pause, one-shots, and what
// the backend is told to mix.
#include "platform/audio/audio_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/log/log.h"

using namespace engine;

namespace {

// The clip holds seconds x 1000 zero samples at a rate of 1000 per second, so 0.5 gives 500
// samples. Silence is enough, as the tests look at times and volumes and not at sound.
AudioClipRef Clip(const char* name, float seconds) {
    return AudioClip::FromSamples(name, std::vector<float>(size_t(seconds * 1000), 0.f), 1000);
}

// Runs an action in its first Update, as game code starts sounds mid-frame.
struct Cue : Component {
    std::function<void()> action;
    void Update() override {
        // The exchange empties the action before running it, so later updates find nothing to call
        // and the sound is started once, even if the action throws.
        if (auto a = std::exchange(action, nullptr)) a();
    }
};

// Member order matters: the engine is built before the object and its source, which are created in
// it, and it is destroyed after the other members.
struct AudioSourceTest : ::testing::Test {
    Engine engine;
    GameObject* go = GameObject::Create("speaker");
    AudioSource& source = go->AddComponent<AudioSource>();
    AudioClipRef oneSecond = Clip("line", 1.f);
};

TEST_F(AudioSourceTest, StopsAtTheClipsEndInRealTimeScaledByPitch) {
    struct Case {
        float pitch;
        int framesToEnd;  // a 1 s clip at 60 frames per second
    };
    // One source serves all three cases, so each round also shows that a finished source can be
    // set up and played again. The frame counts are 60 / pitch.
    for (Case c : {Case{1.f, 60}, Case{2.f, 30}, Case{0.5f, 120}}) {
        source.SetClip(oneSecond);
        source.pitch = c.pitch;
        source.Play();
        // Stopping one frame short pins the end to an exact frame. At pitch 2 that is 29 frames,
        // and the time reads 29 / 60 x 2 = 0.967 s.
        engine.Step(c.framesToEnd - 1);
        EXPECT_TRUE(source.isPlaying()) << "pitch " << c.pitch;
        EXPECT_NEAR(source.time(), float(c.framesToEnd - 1) / 60.f * c.pitch, 1e-4) << "pitch " << c.pitch;
        engine.Step(1);
        EXPECT_FALSE(source.isPlaying()) << "pitch " << c.pitch;
        EXPECT_EQ(source.time(), 0.f) << "a finished clip rewinds";
    }
}

TEST_F(AudioSourceTest, TheMixerGroupsPitchMultipliesTheSourcesOwn) {
    auto group = std::make_shared<AudioMixer>();
    source.outputAudioMixerGroup = group;
    source.pitch = 2;
    EXPECT_FLOAT_EQ(source.effectivePitch(), 2.f) << "a group without a pitch leaves the source's";
    group->SetFloat("Pitch", 0.5f);
    EXPECT_FLOAT_EQ(source.effectivePitch(), 1.f);
    // With 2 x 0.5 = 1 the one-second clip needs 60 frames again. Using the source's pitch alone
    // would end it after 30, well before the check at 59.
    source.SetClip(oneSecond);
    source.Play();
    engine.Step(59);
    EXPECT_TRUE(source.isPlaying());
    engine.Step(1);
    EXPECT_FALSE(source.isPlaying()) << "2 x 0.5: the clip takes its own length";
    // The clamp applies to the product: 2 x 4 = 8 is cut to the limit.
    group->SetFloat("Pitch", 4);
    EXPECT_FLOAT_EQ(source.effectivePitch(), AudioSource::kMaxPitch);
}

TEST_F(AudioSourceTest, AClipStartedDuringAFrameLastsItsWholeLengthFromTheNextFrame) {
    GameObject::Create("cue")->AddComponent<Cue>().action = [&] {
        source.SetClip(oneSecond);
        source.Play();
    };
    // Play runs inside this frame's Update, and the frame's own duration must not be charged to
    // the clip, so the time is still exactly 0 afterwards.
    engine.Step(1);
    ASSERT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.f);
    // These 59 frames bring the clip to 59/60 s. Had the starting frame counted too, it would
    // already have ended here.
    engine.Step(59);
    EXPECT_TRUE(source.isPlaying());
    engine.Step(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, KeepsPlayingWhileTheGameIsPausedByTimeScaleZero) {
    source.SetClip(oneSecond);
    source.Play();
    Time::SetTimeScale(0);
    // Scaled time stands still, so only real time can move the source: 30 / 60 = 0.5 s.
    engine.Step(30);
    EXPECT_NEAR(source.time(), 0.5f, 1e-4);
    engine.Step(30);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAndNeverStops) {
    source.SetClip(oneSecond);
    source.loop = true;
    source.Play();
    // The clip wraps at 1 s and at 2 s, which leaves 0.5 s on the third pass.
    engine.Step(150);  // 2.5 s
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.5f, 1e-4);
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeAndUnPauseGoesOn) {
    source.SetClip(oneSecond);
    source.Play();
    engine.Step(15);
    source.Pause();
    // A hundred frames are longer than the whole clip, so a pause that let time leak through would
    // show up in the time or end the clip.
    engine.Step(100);
    // A paused source reports that it is not playing, just as a stopped one does. The kept time is
    // what tells the two apart.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.25f, 1e-4);
    source.UnPause();
    // 15 frames before the pause and 44 after it make 59, so the next frame is the sixtieth and
    // ends the clip.
    engine.Step(44);
    EXPECT_TRUE(source.isPlaying());
    engine.Step(1);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, DisablingTheObjectStopsEverythingAndAnInactiveSourceWillNotPlay) {
    source.SetClip(oneSecond);
    source.Play();
    source.PlayOneShot(oneSecond);
    engine.Step(10);
    // Deactivation takes effect at once, without a frame in between, and drops the one-shots along
    // with the main clip.
    go->SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.oneShots().empty());

    // The index is taken just before the refused Play, so lines logged earlier cannot satisfy the
    // check below.
    const auto since = Log::NextIndex();
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    ASSERT_FALSE(Log::Lines(since).empty());
    EXPECT_THAT(Log::Lines(since).back().text, ::testing::HasSubstr("inactive"));
    // Neither the deactivated source nor its refused Play may leave an entry in the audio system's
    // list.
    EXPECT_TRUE(engine.audio().sources().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWhenTheSourceIsEnabled) {
    GameObject* quiet = GameObject::Create("crowd");
    // The object is switched off before the source is added, which leaves room to set the clip and
    // the flag before the source is first enabled.
    quiet->SetActive(false);
    auto& crowd = quiet->AddComponent<AudioSource>();
    crowd.SetClip(oneSecond);
    crowd.playOnAwake = true;
    EXPECT_FALSE(crowd.isPlaying());
    quiet->SetActive(true);
    EXPECT_TRUE(crowd.isPlaying());
}

TEST_F(AudioSourceTest, PuttingAnotherClipOnStopsTheOldOne) {
    source.SetClip(oneSecond);
    source.Play();
    engine.Step(10);
    // The old clip was 10 frames in. The swap resets the time and leaves the source stopped, so
    // the new clip needs its own Play.
    source.SetClip(Clip("other", 2.f));
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.f);
}

TEST_F(AudioSourceTest, OneShotsAreCountedLayeredAndEndByThemselves) {
    auto gavel = Clip("gavel", 0.5f);
    source.volume = 0.5f;
    source.SetClip(oneSecond);
    source.Play();
    source.PlayOneShot(gavel, 0.5f);
    source.PlayOneShot(gavel);
    // The count covers the one-shots alone. The main clip, also playing, is not part of it.
    EXPECT_EQ(engine.audio().oneShotCount(), 2u);

    engine.Step(1);
    auto voices = engine.audio().Voices();
    // The main clip comes first in the list and the two one-shots follow.
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_FALSE(voices[0].oneShot);
    EXPECT_EQ(voices[0].clip, oneSecond);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.5f);
    EXPECT_TRUE(voices[1].oneShot);
    // A one-shot's scale multiplies the source's volume: 0.5 x 0.5 = 0.25.
    EXPECT_FLOAT_EQ(voices[1].volume, 0.25f);
    // Both one-shots share a clip and a source, so the play id is what lets the backend tell them
    // apart.
    EXPECT_NE(voices[1].playId, voices[2].playId);
    EXPECT_EQ(voices[1].sourceId, source.instanceId());

    engine.Step(29);  // the one-shots last 30 frames
    EXPECT_TRUE(source.oneShots().empty());
    EXPECT_TRUE(source.isPlaying()) << "the clip goes on";
    EXPECT_EQ(engine.audio().Voices().size(), 1u);
}

TEST_F(AudioSourceTest, MutedSourcesAdvanceSilentlyAndWildValuesAreClampedWhenMixed) {
    source.SetClip(oneSecond);
    source.mute = true;
    source.pitch = 10;
    source.volume = 4;
    // Out-of-range pitch and volume are accepted as set. The limits show in the voices handed to
    // the mixer.
    source.Play();
    engine.Step(1);
    auto voices = engine.audio().Voices();
    ASSERT_EQ(voices.size(), 1u);
    // A muted source stays in the voice list at volume 0, and its time keeps moving at the clamped
    // pitch.
    EXPECT_EQ(voices[0].volume, 0.f);
    EXPECT_EQ(voices[0].pitch, AudioSource::kMaxPitch);
    EXPECT_NEAR(voices[0].time, AudioSource::kMaxPitch / 60.0, 1e-4);
    source.mute = false;
    // Unmuting shows without another frame, since the voices are worked out from the source's
    // present state. The volume of 4 comes out as 1.
    EXPECT_EQ(engine.audio().Voices()[0].volume, 1.f);
}

TEST_F(AudioSourceTest, PlayingWithoutAClipIsAWarningNotACrash) {
    const auto since = Log::NextIndex();
    source.Play();
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.isPlaying());
    // Each of the two calls logs one line: Play for the absent clip and PlayOneShot for the null
    // one.
    EXPECT_EQ(Log::Lines(since).size(), 2u);
}

TEST(AudioMixerTest, KeepsNamedValuesAndRefusesNonsenseWithoutLosingTheOldValue) {
    AudioMixer mixer;
    float value = -1;
    EXPECT_FALSE(mixer.GetFloat("Pitch", value));
    // A failed lookup leaves the caller's variable alone, so a default put there beforehand
    // survives.
    EXPECT_EQ(value, -1.f);
    EXPECT_TRUE(mixer.SetFloat("Pitch", 0.5f));
    // NaN and the empty name are refused, and the 0.5 stored before them is still read back below.
    EXPECT_FALSE(mixer.SetFloat("Pitch", std::nanf("")));
    EXPECT_FALSE(mixer.SetFloat("", 1.f));
    ASSERT_TRUE(mixer.GetFloat("Pitch", value));
    EXPECT_EQ(value, 0.5f);
    EXPECT_TRUE(mixer.ClearFloat("Pitch"));
    EXPECT_FALSE(mixer.GetFloat("Pitch", value));
}

}  // namespace

// Bus volumes and the engine's pause: what the backend mixes follows both at once.
TEST_F(AudioSourceTest, TheBusVolumeScalesWhatItsSourcesPlayAndAHeldClockPausesThem) {
    auto& voice = GameObject::Create("voice")->AddComponent<AudioSource>();
    voice.bus = "voice";
    voice.volume = 0.5f;
    // Clips of 4 s outlast the whole test, which moves them by about one second.
    voice.SetClip(Clip("v", 4));
    source.SetClip(Clip("fx", 4));
    engine.Step();
    voice.Play();
    source.Play();
    source.PlayOneShot(Clip("knock", 1), 0.5f);
    engine.audio().SetBusVolume("voice", 0.4f);
    engine.audio().SetBusVolume("", 2.f);  // clamped
    // Returns the volume of the first matching voice, or -1, which no expected volume equals, when
    // there is none.
    auto volumeOf = [&](uint64_t sourceId, bool oneShot) {
        for (const auto& v : engine.audio().Voices())
            if (v.sourceId == sourceId && v.oneShot == oneShot) return v.volume;
        return -1.f;
    };
    // Source volume times bus volume: 0.5 x 0.4 = 0.2. The bus was set after Play, so it reaches
    // voices that are already running.
    EXPECT_FLOAT_EQ(volumeOf(voice.instanceId(), false), 0.2f);
    EXPECT_FLOAT_EQ(volumeOf(source.instanceId(), false), 1.f);
    EXPECT_FLOAT_EQ(volumeOf(source.instanceId(), true), 0.5f);
    EXPECT_FLOAT_EQ(engine.audio().busVolume("music"), 1.f) << "a bus never set plays at full volume";

    engine.Step(30);
    const float played = voice.time();
    // The clock is held under a name and released under the same one. Frames still step meanwhile,
    // but the sources do not advance.
    engine.clock().Hold("test");
    engine.Step(60);
    EXPECT_FLOAT_EQ(voice.time(), played);
    for (const auto& v : engine.audio().Voices()) EXPECT_TRUE(v.paused);
    engine.clock().Release("test");
    engine.Step(30);
    // Only the 30 frames after the release count, which adds 0.5 s. The 60 held frames add nothing
    // and are not caught up.
    EXPECT_NEAR(voice.time(), played + 0.5f, 1e-3);
    for (const auto& v : engine.audio().Voices()) EXPECT_FALSE(v.paused);
}
