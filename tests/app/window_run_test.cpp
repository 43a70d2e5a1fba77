// The game in a window, in-process on SDL's offscreen driver: the fonts come from the language
// table, the loop runs the boot scene (or plays under the driver), and the sound effects are
// there for the game to fetch.
#include "app/window_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/app.h"
#include "app/sound_effects.h"
#include "platform/audio/audio_clips.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/store/temp_dir.h"
#include "platform/system/application.h"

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

TEST(WindowRunTest, TheDriverPlaysTheWindowBetweenItsOwnRealFrames) {
    TempDir dir;
    AppOptions o;
    o.offscreen = true;
    o.driver = true;
    o.saveDir = dir / "save";
    o.seed = 3;
    o.dataDir = VERDICT_SOURCE_DIR "/data";
    App app(o);
    ASSERT_FALSE(app.Start());
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string shot = (dir / "shot.png").string();
    // A script that thinks between its lines; the window must not wait for it.
    std::thread script([&] {
        auto put = [&](const std::string& line) {
            const std::string text = line + "\n";
            EXPECT_EQ(write(fds[1], text.data(), text.size()), ssize_t(text.size()));
        };
        // In one write, so no frame of the window's own falls between the two answers.
        put(R"({"cmd":"wait","seconds":0})"
            "\n"
            R"({"cmd":"step","frames":3})");
        // The first pause lets the boot and lobby loads pass (slow frames in a debug build); over
        // the second one the loop is in its stride.
        for (const int pause : {1200, 300}) {
            std::this_thread::sleep_for(std::chrono::milliseconds(pause));
            put(R"({"cmd":"wait","seconds":0})");
        }
        put(R"({"cmd":"screenshot","file":")" + shot + R"("})");
        put(R"({"cmd":"quit"})");
    });
    std::ostringstream out;
    const int code = RunWindow(app, fds[0], &out);
    script.join();
    close(fds[0]);
    close(fds[1]);
    EXPECT_EQ(code, kExitOk);
    std::vector<nlohmann::json> answers;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(answers.size(), 6u) << out.str();
    const int start = answers[0]["frame"].get<int>();
    EXPECT_EQ(answers[1]["frame"].get<int>(), start + 3) << "a step runs exactly its frames";
    const int idleFrames = answers[3]["frame"].get<int>() - answers[2]["frame"].get<int>();
    const double idleSeconds = answers[3]["realTime"].get<double>() - answers[2]["realTime"].get<double>();
    EXPECT_GE(idleSeconds, 0.25) << "the window's frames take real time";
    EXPECT_GT(idleFrames, 3) << "frames went on while no line came";
    EXPECT_LE(idleFrames, int(idleSeconds * 60) + 2) << "and no faster than the frame rate";
    EXPECT_EQ(answers[4]["ok"], true) << answers[4];
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_EQ(answers[5], (nlohmann::json{{"ok", true}}));
}

TEST(WindowRunTest, ContentThatStopsTheGameEndsTheWindowWithTheContentExitCode) {
    TempDir dir;
    AppOptions o;
    o.offscreen = true;
    o.frames = 30;
    o.saveDir = dir / "save";
    o.dataDir = dir / "data";  // no interface texts: the boot scene cannot be built
    std::filesystem::create_directories(*o.dataDir);
    App app(o);
    ASSERT_FALSE(app.Start());
    ::testing::internal::CaptureStderr();
    const int code = RunWindow(app);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, kExitContent);
    EXPECT_LT(app.engine().clock().frameCount(), 30u) << "the loop ended at the failure";
    engine::Application::ResetQuit();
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
