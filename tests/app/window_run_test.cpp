// The game in a window, in-process on SDL's offscreen driver: the fonts come from the language
// table, the loop runs the boot scene, and the sound effects are there for the game to fetch.
#include "app/window_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "app/app.h"
#include "app/sound_effects.h"
#include "platform/audio/audio_clips.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/store/temp_dir.h"

using namespace verdict;

namespace {

using engine::testing::TempDir;

TEST(WindowRunTest, FontsComeFromTheLanguageTableWithEveryOtherFontAsAFallback) {
    engine::sdl::RenderSettings settings = RenderSettingsFor(VERDICT_SOURCE_DIR "/data");
    EXPECT_EQ(settings.fonts.defaultFont(), "DejaVuSans");
    ASSERT_NE(settings.fonts.Find("NotoSansCJK"), nullptr);
    EXPECT_NE(settings.fonts.Find("NotoSansCJK")->regular.file.string().find("NotoSansCJK-Regular"),
              std::string::npos);
    EXPECT_EQ(settings.fonts.FallbackOrder(), (std::vector<std::string>{"DejaVuSans", "NotoSansCJK"}));
    EXPECT_EQ(settings.spriteFolder, std::filesystem::path(VERDICT_SOURCE_DIR "/data") / "sprites");

    // A data folder without a table still draws, with the system's fonts.
    TempDir empty;
    engine::sdl::RenderSettings fallback = RenderSettingsFor(empty.path());
    EXPECT_FALSE(fallback.fonts.empty());
}

TEST(WindowRunTest, AnOffscreenWindowRunsTheGameForItsFramesAndExitsCleanly) {
    TempDir dir;
    AppOptions o;
    o.offscreen = true;
    o.frames = 20;
    o.saveDir = dir / "save";
    o.seed = 3;
    o.dataDir = VERDICT_SOURCE_DIR "/data";
    App app(o);
    ASSERT_FALSE(app.Start());
    EXPECT_EQ(RunWindow(app), kExitOk);
    EXPECT_EQ(app.engine().clock().frameCount(), 20u);
    EXPECT_EQ(app.engine().scenes().activeSceneName().empty(), false);
}

TEST(WindowRunTest, WithoutADisplayTheRunSaysHowToGoOnAndExitsWithItsOwnCode) {
    TempDir dir;
    const char* before = std::getenv("SDL_VIDEODRIVER");
    std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    AppOptions o;
    o.frames = 5;
    o.saveDir = dir / "save";
    o.dataDir = VERDICT_SOURCE_DIR "/data";
    App app(o);
    ASSERT_FALSE(app.Start());
    ::testing::internal::CaptureStderr();
    int code = RunWindow(app);
    std::string err = ::testing::internal::GetCapturedStderr();
    if (before)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(code, kExitNoWindow);
    EXPECT_NE(err.find("--offscreen"), std::string::npos) << err;
    EXPECT_EQ(app.engine().clock().frameCount(), 0u);
}

TEST(SoundEffectsTest, EveryEffectIsThereAudibleInRangeAndLoopsJoinUp) {
    engine::AudioClips clips;
    EXPECT_EQ(RegisterSoundEffects(clips), int(kSoundEffectNames.size()));
    engine::Log::Clear();
    for (std::string_view name : kSoundEffectNames) {
        SCOPED_TRACE(std::string(name));
        engine::AudioClipRef clip = clips.Find(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->samplesReady()) << "made only when first played";
        EXPECT_GT(clip->length(), 0.04f);
        EXPECT_LT(clip->length(), 6.f);
        const double listed = clip->preciseLength();
        EXPECT_NEAR(double(clip->samples().size()) / clip->sampleRate(), listed, 1e-9);
        EXPECT_TRUE(clip->samplesReady());
        float peak = 0;
        for (float v : clip->samples()) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.3f);
        EXPECT_LE(peak, 1.f);
    }
    for (const auto& line : engine::Log::Lines())
        EXPECT_EQ(line.text.find("came out"), std::string::npos) << "a listed length is wrong: " << line.text;
    // A loop's last sample leads smoothly into its first.
    for (const char* loop : {"sfx/crowd_murmur", "sfx/electric_buzz"}) {
        const std::vector<float>& s = clips.Find(loop)->samples();
        EXPECT_LT(std::fabs(s.back() - s.front()), 0.2f) << loop;
    }
    // Clips the data already brought are kept; a second registration adds nothing.
    engine::AudioClips withOwn;
    withOwn.Add(engine::AudioClip::FromSamples("sfx/gavel", std::vector<float>(100, 0.1f)));
    EXPECT_EQ(RegisterSoundEffects(withOwn), int(kSoundEffectNames.size()) - 1);
    EXPECT_EQ(withOwn.Find("sfx/gavel")->samples().size(), 100u);
    EXPECT_EQ(RegisterSoundEffects(withOwn), 0);
}

}  // namespace
