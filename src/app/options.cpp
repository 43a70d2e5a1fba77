/*
 * Turns the command line into an AppOptions, or into a message and an exit code. Flags are written
 * straight into the options, while values that need checking land in local variables first and are
 * converted after the parse. The first bad value ends the work, and the options are put into the
 * result only at the very end, so a caller that finds them set has a fully checked set.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include "localization/language_detection.h"

namespace verdict {

std::optional<std::pair<std::string, bool>> ParseGroupSetting(std::string_view text) {
    auto eq = text.find('=');
    // An equals sign at position 0 means an empty name, so "=1" is refused.
    if (eq == std::string_view::npos || eq == 0) return std::nullopt;
    std::string_view name = text.substr(0, eq);
    std::string_view value = text.substr(eq + 1);
    // The cast matters: isalnum is undefined for a negative char, which a byte of a UTF-8 letter
    // can be.
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return std::nullopt;
    // The split is at the first equals sign, so "A=B=1" leaves the value "B=1" and fails here.
    if (value != "0" && value != "1") return std::nullopt;
    return std::pair{std::string(name), value == "1"};
}

std::optional<uint64_t> ParseSeed(std::string_view text) {
    // Digits only: from_chars would take no sign but the command line library wraps "-5" round.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Catches overflow: 18446744073709551616, one above the largest uint64_t, yields an error and
    // so nullopt. Leading zeros are fine, "007" is 7.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CLI::App app{"Verdict: a judge's cases, played from the bench.", "verdict"};
    AppOptions options;
    // The option library keeps references to these variables and fills them during parse, so they
    // must live until then.
    std::string data, save, lang, seed;
    int64_t frames = 0;
    std::vector<std::string> groups;

    app.add_flag("--headless", options.headless, "No window; frames of exactly 1/60 s");
    auto* driver =
        app.add_flag("--driver", options.driver, "Automation protocol on stdin/stdout (JSON lines)");
    app.add_flag("--offscreen", options.offscreen, "Render without showing a window");
    app.add_flag("--fullscreen", options.fullscreen, "Full-screen window");
    app.add_flag("--verbose", options.verbose, "Also write the log to stderr");
    app.add_flag("--developer", options.developer, "Show the developer menu's button (F12 opens it anyway)");
    auto* dataOpt = app.add_option("--data", data, "Folder of the game's data")->type_name("DIR");
    auto* saveOpt = app.add_option("--save", save, "Folder of the saved progress")->type_name("DIR");
    auto* seedOpt = app.add_option("--seed", seed, "Seed of every random draw")->type_name("N");
    auto* langOpt = app.add_option("--lang", lang, "Language instead of the system's (de, es, pt_BR, zh_TW)")
                        ->type_name("CODE");
    auto* framesOpt = app.add_option("--frames", frames, "Headless: run N frames, then exit")
                          ->type_name("N")
                          ->check(CLI::NonNegativeNumber)
                          ->excludes(driver);
    int autoplayCases = 0;
    std::string policy;
    // The driver and a frame count each decide when a run ends, so neither can be combined with
    // the bot's case count.
    auto* autoplayOpt =
        app.add_option("--autoplay", autoplayCases, "Headless: the bot plays N cases, then exits")
            ->type_name("N")
            ->excludes(driver)
            ->excludes(framesOpt);
    auto* policyOpt = app.add_option("--policy", policy, "How the bot plays: careful (to win) or random")
                          ->type_name("careful|random")
                          ->needs(autoplayOpt);
    app.add_option("--group", groups, "Group parameter for the game (repeatable)")->type_name("Name=0|1");
    std::string checkDir, textsDir;
    // The folder may be left out. The string then stays empty, so whether the option was given is
    // asked of checkOpt further down, not of the string.
    auto* checkOpt =
        app.add_option("--check-data", checkDir, "Check every file of the data folder, then exit")
            ->type_name("[DIR]")
            ->expected(0, 1);
    auto* textsOpt = app.add_option("--list-texts", textsDir,
                                    "Print every English text a player reads (JSON lines), then exit")
                         ->type_name("[DIR]")
                         ->expected(0, 1)
                         ->excludes(checkOpt);

    CommandLine result;
    // CallForHelp derives from ParseError and has to be caught first, or --help would end as a
    // usage error.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        result.message = app.help();
        return result;
    } catch (const CLI::ParseError& e) {
        result.exitCode = kExitUsage;
        result.message = std::string(e.what()) + "\nRun with --help for more information.";
        return result;
    }

    // Returns a copy of the result with its options still empty, which is how the caller
    // recognises an error.
    auto usage = [&](std::string message) {
        result.exitCode = kExitUsage;
        result.message = std::move(message);
        return result;
    };
    for (const std::string& g : groups) {
        auto setting = ParseGroupSetting(g);
        if (!setting)
            return usage("--group: expected Name=0 or Name=1 (letters, digits, _), got '" + g + "'");
        // A repeated name overwrites: "--group A=0 --group A=1" leaves A true.
        options.groups[setting->first] = setting->second;
    }
    if (*langOpt) {
        LanguageCodeChoice choice = LocaleForLanguageCode(lang);
        if (!choice.locale) return usage("--lang: " + choice.error);
        options.language = std::move(choice.locale);
    }
    if (*autoplayOpt) {
        if (!options.headless) return usage("--autoplay needs --headless");
        // Checked only when the option was given, since the untouched default of 0 would fail it.
        if (autoplayCases < 1)
            return usage("--autoplay: expected a number of cases of at least 1, got " +
                         std::to_string(autoplayCases));
        options.autoplay = autoplayCases;
    }
    if (*policyOpt) {
        auto kind = autoplay::ParsePolicy(policy);
        if (!kind) return usage("--policy: expected careful or random, got '" + policy + "'");
        options.policy = *kind;
    }
    if (*dataOpt) options.dataDir = data;
    if (*saveOpt) options.saveDir = save;
    if (*seedOpt) {
        options.seed = ParseSeed(seed);
        // An empty seed means a fresh one per run, so a value that fails to parse must stop here
        // instead of passing for "not given".
        if (!options.seed)
            return usage("--seed: expected a whole number from 0 to 18446744073709551615, got '" + seed +
                         "'");
    }
    if (*framesOpt) options.frames = frames;
    if (*checkOpt) options.checkData = checkDir;
    if (*textsOpt) options.listTexts = textsDir;
    result.options = std::move(options);
    return result;
}

}  // namespace verdict
