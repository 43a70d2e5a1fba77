// The command line of the executable: every flag lands in the options, bad values are refused
// with a message that says what was expected.
#include "app/options.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace verdict;

namespace {

// The tests hand a list of flags to Parse, which puts a program name in front, so that the flags
// start at index 1 as they do in main, and calls the real ParseCommandLine. The result holds
// either options or a message with an exit code. A test that expects success asserts on the
// options before it reads them. Refused input and --help both come back without options, and the
// exit code tells them apart.
CommandLine Parse(std::vector<const char*> args) {
    // The vector was taken by value, so the insertion leaves the caller's list alone; the table of
    // bad values relies on this when it reads args[0] after parsing.
    args.insert(args.begin(), "verdict");
    return ParseCommandLine(int(args.size()), args.data());
}

TEST(CommandLineTest, EveryFlagAndOptionLandsInTheOptions) {
    CommandLine cl = Parse({"--headless", "--driver", "--offscreen", "--fullscreen", "--verbose", "--data",
                            "d", "--save", "s", "--seed", "42", "--lang", "pt_BR", "--group", "TapToSkip=1",
                            "--group", "InterEveryClick=0"});
    ASSERT_TRUE(cl.options) << cl.message;
    const AppOptions& o = *cl.options;
    EXPECT_TRUE(o.headless && o.driver && o.offscreen && o.fullscreen && o.verbose);
    EXPECT_EQ(o.dataDir, std::filesystem::path("d"));
    EXPECT_EQ(o.saveDir, std::filesystem::path("s"));
    EXPECT_EQ(o.seed, 42u);
    // An ASSERT, because the next three lines read through the language.
    ASSERT_TRUE(o.language);
    EXPECT_EQ(o.language->languageCode, "pt");
    EXPECT_EQ(o.language->countryCode, "BR");
    EXPECT_EQ(o.language->language, engine::SystemLanguage::Portuguese);
    EXPECT_EQ(o.groups, (std::map<std::string, bool>{{"TapToSkip", true}, {"InterEveryClick", false}}));
    // The frame count can't join the flags above: --driver together with --frames is refused.
    EXPECT_FALSE(o.frames);
}

TEST(CommandLineTest, DefaultsLeaveChoicesToTheStart) {
    CommandLine cl = Parse({});
    ASSERT_TRUE(cl.options);
    EXPECT_FALSE(cl.options->headless || cl.options->driver);
    EXPECT_FALSE(cl.options->seed || cl.options->language || cl.options->dataDir || cl.options->saveDir);
    EXPECT_TRUE(cl.options->groups.empty());
}

TEST(CommandLineTest, TheBotsCasesAndPolicyLandInTheOptions) {
    CommandLine cl = Parse({"--headless", "--autoplay", "25", "--policy", "random"});
    ASSERT_TRUE(cl.options) << cl.message;
    EXPECT_EQ(cl.options->autoplay, 25);
    EXPECT_EQ(cl.options->policy, autoplay::PolicyKind::kRandom);
    // Without --policy a bot run falls back to the careful policy.
    EXPECT_EQ(Parse({"--headless", "--autoplay", "1"}).options->policy, autoplay::PolicyKind::kCareful);
}

TEST(CommandLineTest, RepeatedGroupKeepsTheLastValue) {
    CommandLine cl = Parse({"--group", "TapToSkip=1", "--group", "TapToSkip=0"});
    ASSERT_TRUE(cl.options);
    // at() throws for a missing key, whereas operator[] would insert false and let a dropped group
    // pass.
    EXPECT_EQ(cl.options->groups.at("TapToSkip"), false);
}

TEST(CommandLineTest, APlainLanguageCodeStandsForTheOneGameLanguageItNames) {
    // Each row holds the code given, then the language and country expected. Case and separator
    // don't matter (ES, zh-TW), kr is taken as ko, and a plain code gains a country only where the
    // table shows one: pt becomes pt and BR, de keeps an empty country.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"es", "es", "ES"},    {"ES", "es", "ES"},    {"pt", "pt", "BR"},    {"kr", "ko", ""},
        {"ko", "ko", ""},      {"es_ES", "es", "ES"}, {"zh-TW", "zh", "TW"}, {"de", "de", ""},
        {"es_MX", "es", "MX"},  // a locale of its own: Spanish of Mexico is not the game's Spanish
        {"sv", "sv", ""},
    };
    for (const auto& [code, language, country] : cases) {
        CommandLine cl = Parse({"--lang", code});
        ASSERT_TRUE(cl.options) << code << ": " << cl.message;
        EXPECT_EQ(cl.options->language->languageCode, language) << code;
        EXPECT_EQ(cl.options->language->countryCode, country) << code;
    }
}

TEST(CommandLineTest, BadValuesAreUsageErrorsThatSayWhatWasExpected) {
    // Each row pairs the arguments with a fragment the message must contain. Some fragments only
    // name the flag, others pin the expected form or the echoed value, so wording outside the
    // fragment may change freely.
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"--group", "TapToSkip"}, "expected Name=0 or Name=1"},
        {{"--group", "TapToSkip=2"}, "got 'TapToSkip=2'"},
        {{"--group", "=1"}, "expected Name=0 or Name=1"},
        {{"--group", "Tap To Skip=1"}, "expected Name=0 or Name=1"},
        {{"--group", "TapToSkip=yes"}, "expected Name=0 or Name=1"},
        {{"--lang", "deutsch"}, "'deutsch' is not a language code"},
        {{"--lang", "zh"}, "'zh' names more than one language: use zh_TW or zh_CN"},
        {{"--seed", "minus"}, "--seed"},
        {{"--seed", "-5"}, "--seed: expected a whole number from 0 to 18446744073709551615, got '-5'"},
        {{"--seed", "18446744073709551616"}, "got '18446744073709551616'"},
        {{"--seed", "99999999999999999999999"}, "--seed: expected a whole number"},
        {{"--seed", "+7"}, "--seed: expected a whole number"},
        {{"--seed", "1e3"}, "--seed: expected a whole number"},
        {{"--seed", ""}, "--seed: expected a whole number"},
        {{"--frames", "-1"}, "--frames"},
        {{"--driver", "--frames", "10"}, "excludes"},
        {{"--window"}, "--window"},
        {{"--autoplay", "3"}, "--autoplay needs --headless"},
        {{"--headless", "--autoplay", "0"}, "--autoplay: expected a number of cases of at least 1, got 0"},
        {{"--headless", "--autoplay", "-2"}, "at least 1, got -2"},
        {{"--headless", "--autoplay", "many"}, "--autoplay"},
        {{"--headless", "--autoplay", "2", "--policy", "greedy"}, "expected careful or random, got 'greedy'"},
        {{"--headless", "--policy", "random"}, "--policy"},
        {{"--headless", "--driver", "--autoplay", "1"}, "excludes"},
    };
    for (const auto& [args, fragment] : cases) {
        CommandLine cl = Parse(args);
        EXPECT_FALSE(cl.options) << args[0];
        EXPECT_EQ(cl.exitCode, kExitUsage) << args[0];
        EXPECT_NE(cl.message.find(fragment), std::string::npos) << args[0] << ": " << cl.message;
    }
}

TEST(CommandLineTest, SeedsCoverTheWholeUnsignedRange) {
    // Both ends of the 64-bit range. The upper one is 2^64 - 1, which neither a signed 64-bit
    // integer nor a double can hold exactly; one more is refused in the table of bad values.
    for (auto [text, seed] :
         {std::pair<const char*, uint64_t>{"0", 0}, {"18446744073709551615", UINT64_MAX}}) {
        CommandLine cl = Parse({"--seed", text});
        ASSERT_TRUE(cl.options) << cl.message;
        EXPECT_EQ(cl.options->seed, seed);
    }
}

TEST(CommandLineTest, HelpIsPrintedWithExitCodeZero) {
    CommandLine cl = Parse({"--help"});
    // Help takes the same path as an error, with a message and no options, so a caller must go by
    // the exit code.
    EXPECT_FALSE(cl.options);
    EXPECT_EQ(cl.exitCode, kExitOk);
    EXPECT_NE(cl.message.find("--driver"), std::string::npos);
}

}  // namespace
