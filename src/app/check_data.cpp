// `verdict --check-data`: the entry point, the checks of files that need no cross-references
// (well-formed JSON, tuning and settings), and the animation names the case checks use.
#include "app/check_data.h"

#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "app/check_data_parts.h"
#include "app/options.h"
#include "app/shown_texts.h"
#include "content/line_tables.h"
#include "localization/languages.h"
#include "platform/store/json_document.h"
#include "platform/store/paths.h"
#include "platform/store/resources.h"
#include "scenes/game_content.h"
#include "scenes/hud_prefab.h"
#include "scenes/level_completed_prefab.h"
#include "scenes/pretrial_tuning.h"
#include "scenes/tuning_file.h"

namespace verdict {

namespace check_data {

// An empty result means there is no text to check, either because the file is missing or because
// loading it failed. A missing file is reported only when `required`; a ContentError is always
// reported. Callers can therefore just skip the file without adding a message.
std::optional<std::string> Context::Read(const std::string& file, bool required) const {
    try {
        auto text = data.Load(file);
        if (!text && required) report.Problem(file, "", "the file is missing");
        return text;
    } catch (const engine::ContentError& e) {
        report.ProblemText(e.what());
        return std::nullopt;
    }
}

void CheckEveryJsonFile(const Context& c) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    // `ec` is tested before the iterator is used again, so a folder that cannot be read ends the
    // walk, and the files found so far are still checked.
    for (auto it = fs::recursive_directory_iterator(c.data.DataDir(), ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        // Generated voices are not content.
        if (it->is_directory() && it->path().filename() == "voices") it.disable_recursion_pending();
        if (it->path().extension() == ".json" && it->is_regular_file()) files.push_back(it->path());
    }
    // Directory order is unspecified; sorting gives the report the same order on every run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        // Read expects names relative to the data folder; the generic form keeps forward slashes
        // on every platform.
        const std::string name = fs::relative(path, c.data.DataDir()).generic_string();
        // The parsed value is dropped, as only well-formedness matters here.
        if (auto text = c.Read(name)) c.Try([&] { engine::ParseJson(*text, name); });
    }
}

// Runs the game's own readers and throws their results away. Each has its own Try, so one bad file
// does not hide problems in the next. Several take no folder, so the resources must already be
// installed, as CheckDataFolder does.
void CheckSettingsFiles(const Context& c) {
    c.Try([] { ReadPretrialTuning(); });
    c.Try([] { ReadTuningFile<HudTuning>("tuning/hud.json"); });
    c.Try([] { ReadTuningFile<LevelCompletedTuning>("tuning/level_completed.json"); });
    c.Try([] { ReadTuningFile<LegalPages>("settings.json"); });
    c.Try([] { LoadAnimationClips(); });
    if (auto text = c.Read("languages.json"))
        c.Try([&] { LocalizationConfig::Read(*text, "languages.json"); });
    // The text is not used; the call is made for the problems Read reports.
    c.Read("text/index.json");
    for (auto [file, required] : {std::pair{kEvidenceLinesFile, &EvidenceLineTableNames()},
                                  {kMinorVerdictLinesFile, &MinorVerdictLineTableNames()}}) {
        // Declared outside the lambda so that the loaded tables outlive the Try.
        LineTables tables;
        if (!c.Try([&] { tables = LoadLineTables(file, *required); })) continue;
        // A line is voiced by the clip of its first word: two lines with one first word would
        // share a voice that says only one of them.
        std::map<std::string, std::string> spoken;
        // `spoken` starts empty for each file, so clips are compared across the tables of one file
        // but not between the two files.
        for (const auto& [name, table] : tables.tables)
            for (size_t i = 0; i < table.lines.size(); ++i) {
                // emplace keeps the first line that claimed the clip. The same line may therefore
                // appear again without complaint; only a different line under that clip is a
                // problem.
                auto [it, fresh] = spoken.emplace(tables.ClipName(table.lines[i]), table.lines[i]);
                if (!fresh && it->second != table.lines[i])
                    c.report.Problem(std::string(file),
                                     "$.tables." + name + ".lines[" + std::to_string(i) + "]",
                                     "its clip '" + it->first + "' already speaks \"" + it->second + "\"");
            }
    }
}

namespace {
// Drops every digit, not just trailing ones: "Talk12" becomes "Talk" and "Sit2Stand1" becomes
// "SitStand".
std::string Family(const std::string& name) {
    std::string out;
    for (char ch : name)
        if (!std::isdigit(static_cast<unsigned char>(ch))) out += ch;
    return out;
}
}  // namespace

// Trims both ends and lowers the case, but keeps inner spaces: " Muddy Boot " becomes "muddy
// boot". A name of blanks only gives an empty key.
std::string ItemKey(std::string_view name) {
    size_t b = 0, e = name.size();
    while (b < e && std::isspace(static_cast<unsigned char>(name[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(name[e - 1]))) --e;
    std::string key(name.substr(b, e - b));
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char ch) { return char(std::tolower(ch)); });
    return key;
}

bool AnimationNames::Has(const std::string& name) const {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Both sides lose their digits before comparing, so "Talk3" is accepted when only "Talk1" exists.
// Capitals still count.
bool AnimationNames::HasFamily(const std::string& name) const {
    const std::string family = Family(name);
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return Family(n) == family; });
}

// No result differs from an empty list: it turns the animation checks off, whereas an empty list
// would make every named animation a problem. A list cut short by an error is dropped whole.
std::optional<AnimationNames> ReadAnimationNames(const Context& c) {
    AnimationNames out;
    if (!c.Try([&] {
            for (const auto& clip : LoadAnimationClips()) out.names.push_back(clip->name);
        }))
        return std::nullopt;
    return out;
}

}  // namespace check_data

// Runs every check against one folder and gathers the findings in a single report. The folder's
// resources are installed only for the duration of the checks.
ContentReport CheckDataFolder(const std::filesystem::path& dir) {
    ContentReport report;
    engine::TextResources data(dir);
    // The game's readers find their files through the installed resources.
    engine::TextResources* previous = engine::HasResources() ? &engine::Resources() : nullptr;
    engine::SetResources(&data);
    const check_data::Context c{data, report};
    check_data::CheckEveryJsonFile(c);
    check_data::CheckSettingsFiles(c);
    check_data::CheckCases(c);
    check_data::CheckLooks(c);
    check_data::CheckBonusFiles(c);
    check_data::CheckLocalization(c);
    // `data` dies when this function returns, so the earlier resources, or null if there were
    // none, must be back in place by then.
    engine::SetResources(previous);
    return report;
}

// A path that is not a folder ends with the usage code before anything is checked. Otherwise every
// finding is printed, then a summary line.
int RunCheckData(const std::filesystem::path& dir, std::ostream& out) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        out << "check-data: " << dir.string() << " is not a folder\n";
        return kExitUsage;
    }
    const ContentReport report = CheckDataFolder(dir);
    for (const auto& finding : report.findings())
        out << (finding.problem ? "problem: " : "note: ") << finding.Text() << '\n';
    // Each finding is either a problem or a note, so the notes are the remainder: 7 findings with
    // 2 problems leave 5 notes.
    out << "check-data: " << dir.string() << ": " << report.problems() << " problem(s), "
        << report.findings().size() - report.problems() << " note(s)\n";
    return report.ok() ? kExitOk : kExitContent;
}

// Chooses between the two data tools; listing texts wins when both are asked for. A folder that
// cannot be resolved is reported on the error stream and ends with the content code.
int RunDataTool(const AppOptions& options) {
    auto folder = [&](const std::filesystem::path& given) -> std::optional<std::filesystem::path> {
        try {
            // The folder given with the tool's own option comes first; an empty path falls back to
            // the general data folder option.
            return engine::ResolveDataDir(!given.empty() ? std::optional(given) : options.dataDir);
        } catch (const engine::ContentError& e) {
            std::cerr << "verdict: " << e.what() << '\n';
            return std::nullopt;
        }
    };
    if (options.listTexts) {
        auto dir = folder(*options.listTexts);
        return dir ? PrintShownTexts(*dir, std::cout, std::cerr) : kExitContent;
    }
    // An absent option becomes an empty path, which `folder` treats as not given.
    auto dir = folder(options.checkData.value_or(std::filesystem::path()));
    return dir ? RunCheckData(*dir, std::cout) : kExitContent;
}

// Writes one JSON object per line to `out` and keeps findings on `err`, so a program can read the
// listing without filtering it. The resources are handed straight to the collector and not
// installed here.
int PrintShownTexts(const std::filesystem::path& dir, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        err << "list-texts: " << dir.string() << " is not a folder\n";
        return kExitUsage;
    }
    ContentReport report;
    engine::TextResources data(dir);
    for (const auto& text : CollectShownTexts(data, report))
        out << nlohmann::json{{"text", text.text}, {"file", text.file}, {"place", text.place}}.dump() << '\n';
    for (const auto& finding : report.findings()) err << finding.Text() << '\n';
    return report.ok() ? kExitOk : kExitContent;
}

}  // namespace verdict
