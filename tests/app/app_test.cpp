// A whole game started in-process: what Start opens, writes and refuses.
#include "app/app.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/audio/audio_clips.h"
#include "platform/core/world.h"
#include "platform/engine.h"
#include "platform/store/pref_store.h"
#include "platform/store/prefs.h"
#include "platform/store/temp_dir.h"
#include "platform/system/system_info.h"

using namespace verdict;

namespace {

using engine::testing::TempDir;
namespace fs = std::filesystem;

// Sorted because directory_iterator gives no fixed order, so two listings of an unchanged folder
// compare equal. It does not descend into subfolders, and it throws if the folder does not exist.
std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Binary mode keeps the bytes exactly as they are on disk. A file that cannot be opened gives an
// empty string, so a missing file shows up as a content mismatch rather than an exception.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// gtest builds a new fixture for each test, so no save is carried from one test to another. Within
// one test each call of Options() names the same save folder, which is what lets two App objects
// share a save.
struct AppTest : ::testing::Test {
    TempDir dir;
    AppOptions Options() {
        AppOptions o;
        o.headless = true;
        o.saveDir = dir / "save";
        o.seed = 7;
        return o;
    }
};

TEST_F(AppTest, StartOpensTheSaveAndTheFirstFrameBuildsTheBootScene) {
    App app(Options());
    // Start returns a failure object carrying an exit code and a message, and an empty result
    // means success; that is why a good start is asserted as false.
    ASSERT_FALSE(app.Start());
    EXPECT_EQ(app.engine().clock().frameCount(), 0u) << "Start runs no frame";
    EXPECT_EQ(app.engine().scenes().activeSceneName(), "");

    app.Step();
    EXPECT_EQ(app.engine().scenes().activeSceneName(), "boot");
    EXPECT_GT(app.engine().world().objectCount(), 0u);
    // The addresses are compared, so this holds only for one shared store object, not for two
    // stores with equal content.
    EXPECT_EQ(&engine::Prefs(), &app.prefs()) << "the game reaches the same store";
    EXPECT_EQ(app.prefs().File(), dir / "save" / "prefs.sqlite3");
    EXPECT_EQ(app.seed(), 7u);

    app.engine().analytics().LogEvent("probe", {{"n", 1}});
    // The file is read while the app is still alive, so the event must reach the disk without
    // waiting for shutdown.
    EXPECT_NE(ReadFile(dir / "save" / "analytics.jsonl").find("\"probe\""), std::string::npos);
}

TEST_F(AppTest, ProgressWrittenInOneRunIsThereInTheNext) {
    {
        // The inner block destroys this App before the next one opens the same save folder.
        App app(Options());
        ASSERT_FALSE(app.Start());
        app.prefs().SetInt("levelIndex", 4);
    }
    App again(Options());
    ASSERT_FALSE(again.Start());
    EXPECT_EQ(again.prefs().GetInt("levelIndex"), 4);
}

TEST_F(AppTest, CorruptSaveStopsTheStartWithTheStoreMessageAndTouchesNothing) {
    fs::create_directories(dir / "save");
    const std::string garbage(4096, 'x');
    std::ofstream(dir / "save" / "prefs.sqlite3", std::ios::binary) << garbage;
    // Taken after the damaged file is written, so the expected listing is that one file alone.
    auto before = Listing(dir / "save");

    App app(Options());
    auto failure = app.Start();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->exitCode, kExitSaveUnusable);
    EXPECT_NE(failure->message.find("prefs.sqlite3"), std::string::npos) << failure->message;
    EXPECT_FALSE(app.started());
    EXPECT_EQ(ReadFile(dir / "save" / "prefs.sqlite3"), garbage);
    EXPECT_EQ(Listing(dir / "save"), before) << "no analytics file, no journal";
}

TEST_F(AppTest, MissingDataFolderStopsTheStartBeforeTheSaveFolderIsMade) {
    AppOptions o = Options();
    o.dataDir = dir / "no-such-data";
    App app(o);
    auto failure = app.Start();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->exitCode, kExitContent);
    EXPECT_NE(failure->message.find("no-such-data"), std::string::npos);
    // The save folder is not created by the fixture, so its absence shows that the data folder is
    // checked first.
    EXPECT_FALSE(fs::exists(dir / "save"));
}

TEST_F(AppTest, LanguageOverrideReplacesTheSystemLocale) {
    AppOptions o = Options();
    o.language = engine::ParseLanguageOverride("zh_TW");
    App app(o);
    ASSERT_FALSE(app.Start());
    EXPECT_EQ(engine::SystemInfo::Get().systemLanguage(), engine::SystemLanguage::ChineseTraditional);
    EXPECT_EQ(engine::SystemInfo::Get().countryCode(), "TW");
}

TEST_F(AppTest, HeadlessRunWithAFrameCountStopsThere) {
    AppOptions o = Options();
    o.frames = 90;
    App app(o);
    ASSERT_FALSE(app.Start());
    EXPECT_EQ(app.RunHeadless(), kExitOk);
    EXPECT_EQ(app.engine().clock().frameCount(), 90u);
}

TEST_F(AppTest, AHeadlessRunNeverSynthesisesTheSoundEffects) {
    AppOptions o = Options();
    o.dataDir = VERDICT_SOURCE_DIR "/data";
    App app(o);
    ASSERT_FALSE(app.Start());
    app.Step(300);  // boot and into the first case
    const engine::AudioClips& clips = app.engine().audio().clips();
    // Without this check the loop below would also pass when no clip named sfx/ is registered at
    // all.
    ASSERT_TRUE(clips.Contains("sfx/gavel"));
    for (const std::string& name : clips.Names()) {
        if (name.starts_with("sfx/")) {
            EXPECT_FALSE(clips.Find(name)->samplesReady()) << name;
        }
    }
}

TEST_F(AppTest, DriverRunPlaysTheStartedGame) {
    App app(Options());
    ASSERT_FALSE(app.Start());
    std::istringstream in("{\"cmd\":\"step\"}\n{\"cmd\":\"scene\"}\n");
    std::ostringstream out;
    EXPECT_EQ(app.RunDriver(in, out), kExitOk);
    // Cuts off the answer to the step command. Were there no newline, npos + 1 would wrap to 0 and
    // the whole output would be compared, so the check would still fail visibly.
    std::string second = out.str().substr(out.str().find('\n') + 1);
    EXPECT_EQ(second, "{\"ok\":true,\"scene\":\"boot\",\"loading\":false}\n");
}

}  // namespace
