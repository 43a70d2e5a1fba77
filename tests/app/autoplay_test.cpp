// The autoplay bot through the real executable: a few cases with each policy end in the summary
// line and exit 0; a case file that breaks in play or a text missing from a language makes it exit
// non-zero and count the fault.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/store/temp_dir.h"
#include "support/verdict_process.h"

namespace verdict::testing {
namespace {

using json = nlohmann::ordered_json;  // the summary's keys in their order

struct Autoplay {
    Finished run;
    json summary;
};

// The fixed arguments end in --autoplay, so `extra` must begin with its value, the number of
// cases: {"2", "--seed", "3"} becomes "--autoplay 2 --seed 3". The save goes into a subfolder of
// the scratch folder.
Autoplay RunBot(const std::vector<std::string>& extra, const fs::path& scratch) {
    std::vector<std::string> args{"--headless", "--save", (scratch / "save").string(), "--autoplay"};
    args.insert(args.end(), extra.begin(), extra.end());
    Autoplay bot{RunVerdict(args, "", scratch), nullptr};
    const std::string& out = bot.run.out;
    const size_t end = out.find_last_not_of('\n');
    // `end` is the last character that is not a newline, so searching back from it finds the break
    // before the last line. For "a\nb\n" end is 2, start is 1 and the text from index 2 is "b\n";
    // the parser skips the trailing newline. With a single line there is no earlier break and the
    // text is taken from 0.
    const size_t start = end == std::string::npos ? 0 : out.rfind('\n', end);
    const std::string last = out.substr(start == std::string::npos ? 0 : start + 1);
    // With exceptions switched off, text that is not JSON gives a discarded value. The tests then
    // fail on is_object() and print the output instead of ending in an exception.
    bot.summary = json::parse(last, nullptr, false);
    return bot;
}

// Counts occurrences, not lines; the two agree as long as `part` appears at most once in a line.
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
    // The first run names no policy and so takes the default; the second asks for the random one.
    for (const Case& c :
         {Case{{"2", "--seed", "3"}, 2}, Case{{"1", "--seed", "8", "--policy", "random"}, 1}}) {
        engine::testing::TempDir dir;
        Autoplay bot = RunBot(c.args, dir.path());
        SCOPED_TRACE(bot.run.err);
        EXPECT_EQ(bot.run.exitCode, 0);
        // Has to stop the test here, because the checks below index into the object.
        ASSERT_TRUE(bot.summary.is_object()) << "last stdout line: " << bot.run.out;
        std::vector<std::string> keys;
        for (const auto& [key, value] : bot.summary.items()) keys.push_back(key);
        // Comparing whole vectors fixes the order as well as the names, so an added, dropped or
        // moved key fails.
        EXPECT_EQ(keys, (std::vector<std::string>{"cases", "phases", "failures", "balance", "events",
                                                  "localization_misses", "error_lines", "simulated_s",
                                                  "wall_s", "peak_rss_mb"}));
        EXPECT_EQ(bot.summary["cases"], c.cases);
        EXPECT_GE(bot.summary["phases"].get<int>(), 4) << "the first case alone has four phases";
        EXPECT_EQ(bot.summary["error_lines"], 0);
        EXPECT_EQ(bot.summary["localization_misses"], 0);
        // More than one simulated minute for each case, so the run of two cases must pass 120
        // seconds.
        EXPECT_GT(bot.summary["simulated_s"].get<double>(), 60.0 * c.cases);
        EXPECT_GT(bot.summary["peak_rss_mb"].get<double>(), 1.0);
        EXPECT_EQ(Lines(bot.run.err, "autoplay: case "), c.cases) << "one progress line per case";
        EXPECT_NE(bot.run.err.find("autoplay: case 1/" + std::to_string(c.cases) + " s1:"),
                  std::string::npos);
    }
}

// A copy of the shipped data in which one file is replaced by `edit` applied to its shipped text.
void DataWithOneFileChanged(const fs::path& data, const std::string& file,
                            const std::function<void(json&)>& edit) {
    // `file` must lie exactly one folder deep, such as scenarios/s1.json, since its parent path is
    // compared with single entry names. Everything else is linked rather than copied.
    const fs::path shipped = fs::path(VERDICT_SOURCE_DIR) / "data";
    const fs::path folder = fs::path(file).parent_path();
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != folder)
            fs::create_symlink(entry.path(), data / entry.path().filename());
    // This folder has to be a real one: through a link, the changed file would be written into the
    // shipped data.
    fs::create_directories(data / folder);
    for (const auto& entry : fs::directory_iterator(shipped / folder))
        if (entry.path().filename() != fs::path(file).filename())
            fs::create_symlink(entry.path(), data / folder / entry.path().filename());
    json text = json::parse(ReadFile(shipped / file));
    edit(text);
    // The loop above left this name out, so the stream creates a new file instead of following a
    // link to the shipped one.
    std::ofstream(data / file) << text.dump();
}

TEST(AutoplayTest, AnErrorInPlayOrALocalizationMissIsCountedAndTheExitIsNonZero) {
    struct Case {
        const char* name;
        const char* file;
        std::function<void(json&)> edit;
        std::vector<std::string> extra;
        const char* counter;
        const char* shown;  // in the bot's stderr
    };
    const std::vector<Case> cases = {
        {"evidence the case does not have",
         "scenarios/s1.json",
         [](json& j) { j["scenarios"][0]["evidence"]["names"] = json::array({"muddy boot"}); },
         {},
         "error_lines",
         "evidence.names"},
        {"a German text missing",
         "localization/localization_de.json",
         [](json& j) {
             auto& items = j["items"];
             // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
             // The stored key is lower case while the miss is reported with the text as written,
             // 'Day {0}'.
             for (auto it = items.begin(); it != items.end();)
                 it = (*it)["key"] == "day {0}" ? items.erase(it) : it + 1;
         },
         {"--lang", "de"},
         "localization_misses",
         "autoplay: localization miss: 'Day {0}'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::TempDir dir, data;
        DataWithOneFileChanged(data.path(), c.file, c.edit);
        std::vector<std::string> args{"1", "--seed", "2", "--data", data.path().string()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        Autoplay bot = RunBot(args, dir.path());
        EXPECT_NE(bot.run.exitCode, 0);
        ASSERT_TRUE(bot.summary.is_object()) << bot.run.out;
        // Only a lower bound, because the same fault may be met more than once during a case.
        EXPECT_GE(bot.summary[c.counter].get<int>(), 1);
        EXPECT_NE(bot.run.err.find(c.shown), std::string::npos) << "the fault is shown: " << bot.run.err;
    }
}

}  // namespace
}  // namespace verdict::testing
