// The autoplay bot through the real executable: a few cases with each policy end in the summary
// line and exit 0; a case file that breaks in play makes it exit non-zero and count the error.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/store/temp_dir.h"
#include "support/verdict_process.h"

namespace verdict::testing {
namespace {

using json = nlohmann::ordered_json;  // the summary's keys in their order

struct Autoplay {
    Finished run;
    json summary;
};

Autoplay RunBot(const std::vector<std::string>& extra, const fs::path& scratch) {
    std::vector<std::string> args{"--headless", "--save", (scratch / "save").string(), "--autoplay"};
    args.insert(args.end(), extra.begin(), extra.end());
    Autoplay bot{RunVerdict(args, "", scratch), nullptr};
    const std::string& out = bot.run.out;
    const size_t end = out.find_last_not_of('\n');
    const size_t start = end == std::string::npos ? 0 : out.rfind('\n', end);
    const std::string last = out.substr(start == std::string::npos ? 0 : start + 1);
    bot.summary = json::parse(last, nullptr, false);
    return bot;
}

int Lines(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(AutoplayTest, BothPoliciesPlayTheirCasesAndEndWithTheSummaryLine) {
    struct Case {
        std::vector<std::string> args;
        int cases;
    };
    for (const Case& c :
         {Case{{"2", "--seed", "3"}, 2}, Case{{"1", "--seed", "8", "--policy", "random"}, 1}}) {
        engine::testing::TempDir dir;
        Autoplay bot = RunBot(c.args, dir.path());
        SCOPED_TRACE(bot.run.err);
        EXPECT_EQ(bot.run.exitCode, 0);
        ASSERT_TRUE(bot.summary.is_object()) << "last stdout line: " << bot.run.out;
        std::vector<std::string> keys;
        for (const auto& [key, value] : bot.summary.items()) keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"cases", "phases", "failures", "balance", "events",
                                                  "localization_misses", "error_lines", "simulated_s",
                                                  "wall_s", "peak_rss_mb"}));
        EXPECT_EQ(bot.summary["cases"], c.cases);
        EXPECT_GE(bot.summary["phases"].get<int>(), 4) << "the first case alone has four phases";
        EXPECT_EQ(bot.summary["error_lines"], 0);
        EXPECT_EQ(bot.summary["localization_misses"], 0);
        EXPECT_GT(bot.summary["simulated_s"].get<double>(), 60.0 * c.cases);
        EXPECT_GT(bot.summary["peak_rss_mb"].get<double>(), 1.0);
        EXPECT_EQ(Lines(bot.run.err, "autoplay: case "), c.cases) << "one progress line per case";
        EXPECT_NE(bot.run.err.find("autoplay: case 1/" + std::to_string(c.cases) + " s1:"),
                  std::string::npos);
    }
}

TEST(AutoplayTest, ACaseThatBreaksInPlayIsCountedAsAnErrorAndTheExitIsNonZero) {
    engine::testing::TempDir dir, data;
    const fs::path shipped = fs::path(VERDICT_SOURCE_DIR) / "data";
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "scenarios")
            fs::create_symlink(entry.path(), data / entry.path().filename());
    fs::create_directories(data / "scenarios");
    for (const auto& entry : fs::directory_iterator(shipped / "scenarios"))
        if (entry.path().filename() != "s1.json")
            fs::create_symlink(entry.path(), data / "scenarios" / entry.path().filename());
    json first = json::parse(ReadFile(shipped / "scenarios/s1.json"));
    first["scenarios"][0]["evidence"]["names"] = json::array({"muddy boot"});
    std::ofstream(data / "scenarios/s1.json") << first.dump();

    Autoplay bot = RunBot({"1", "--seed", "2", "--data", data.path().string()}, dir.path());
    EXPECT_NE(bot.run.exitCode, 0);
    ASSERT_TRUE(bot.summary.is_object()) << bot.run.out;
    EXPECT_GE(bot.summary["error_lines"].get<int>(), 1);
    EXPECT_NE(bot.run.err.find("evidence.names"), std::string::npos) << "the error is shown: " << bot.run.err;
}

}  // namespace
}  // namespace verdict::testing
