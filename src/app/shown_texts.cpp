/*
 * Walks the data folder and lists the texts a player reads, each with its file and JSON path. One
 * Collector carries the growing list and the report through CaseFiles, Bonus and Interface, which
 * each load their own group of files. Content errors are caught file by file and turned into
 * report entries, so a broken file costs its own texts and the walk goes on.
 */
#include "app/shown_texts.h"

#include <algorithm>
#include <filesystem>

#include "content/line_tables.h"
#include "content/records.h"
#include "content/scenario.h"
#include "content/special_cases.h"
#include "flow/group_handler.h"
#include "localization/english_key.h"
#include "platform/store/errors.h"
#include "platform/store/json_document.h"
#include "pretrial/evidence_rules.h"

namespace verdict {

namespace {

// Control marks inside texts that are not part of the localization key.
constexpr const char* kMarkers[] = {"{ShowAd}", "{objection}"};

std::string WithoutMarkers(std::string text) {
    // After an erase the search resumes at the same position, because the rest of the text has
    // moved up to it. Of "{ShowAd}{ShowAd}Yes" only "Yes" remains.
    for (std::string_view marker : kMarkers)
        for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at))
            text.erase(at, marker.size());
    return text;
}

// Holds references to the data and the report, so both must outlive it. Texts are kept in the
// order they are added, and a text found in two places is listed twice.
class Collector {
public:
    Collector(const engine::TextResources& data, ContentReport& report) : data_(data), report_(report) {}

    void Add(const std::string& text, const std::string& file, const std::string& place) {
        std::string shown = WithoutMarkers(text);
        // The letter test comes after the markers are removed; otherwise a text made only of a
        // marker would count as having letters.
        if (ContainsLetter(shown)) texts_.push_back({std::move(shown), file, place});
    }

    // The file's text, or none (reported) when it is missing or unreadable.
    std::optional<std::string> Read(const std::string& file, bool required) {
        // A missing file is a problem only when it is required, but one that throws while loading
        // is reported in either case.
        try {
            auto text = data_.Load(file);
            if (!text && required) report_.Problem(file, "", "the file is missing");
            return text;
        } catch (const engine::ContentError& e) {
            report_.ProblemText(e.what());
            return std::nullopt;
        }
    }

    template <class T>
    std::optional<T> Parse(const std::string& file, bool required) {
        auto text = Read(file, required);
        // Read has already reported whatever needed reporting, so returning quietly avoids a
        // second entry.
        if (!text) return std::nullopt;
        try {
            return engine::ParseJsonAs<T>(*text, file);
        } catch (const engine::ContentError& e) {
            report_.ProblemText(e.what());
            return std::nullopt;
        }
    }

    // Adds the spoken lines and both answer lists of one dialog. `where` is the JSON path of the
    // dialog: with "$.scenarios[0].court" the third line gets
    // "$.scenarios[0].court.dialog[2].text".
    void Conversation(const DialogEventC& d, const std::string& file, const std::string& where) {
        for (size_t i = 0; i < d.dialog.size(); ++i)
            Add(d.dialog[i].text, file, where + ".dialog[" + std::to_string(i) + "].text");
        // The first element spells out std::pair so the list's type can be deduced; the pointers
        // avoid copying the button lists.
        for (auto [list, name] : {std::pair{&d.greenButton, "greenButton"}, {&d.redButton, "redButton"}})
            for (size_t i = 0; i < list->size(); ++i)
                Add((*list)[i].text, file, where + "." + name + "[" + std::to_string(i) + "].text");
    }

    void Lines(const std::vector<SmallDialogC>& lines, const std::string& file, const std::string& where) {
        for (size_t i = 0; i < lines.size(); ++i)
            Add(lines[i].text, file, where + "[" + std::to_string(i) + "].text");
    }

    void Case(const ScenarioJson& c, const std::string& file) {
        // Fixed at index 0 because CaseFiles passes just the first scenario of a file.
        const std::string r = "$.scenarios[0]";
        Conversation(c.secretary, file, r + ".secretary");
        Conversation(c.lawyer, file, r + ".lawyer");
        Conversation(c.court, file, r + ".court");
        Conversation(c.date, file, r + ".date");
        for (auto [list, name] : {std::pair{&c.subpoenaButtons.greenButton, "greenButton"},
                                  {&c.subpoenaButtons.redButton, "redButton"}})
            for (size_t i = 0; i < list->size(); ++i)
                Add((*list)[i].text, file,
                    r + ".subpoenaButtons." + name + "[" + std::to_string(i) + "].text");
        // The subpoena shows name and sex; the case sheets show crime and narrative.
        Add(c.criminal.name, file, r + ".criminal.name");
        Add(c.criminal.sex, file, r + ".criminal.sex");
        Add(c.criminal.crime, file, r + ".criminal.crime");
        Add(c.criminal.narrative, file, r + ".criminal.narrative");
        // Listed in the form DisplayName gives, since the key must equal the text on screen and
        // not the stored name.
        for (size_t i = 0; i < c.evidence.names.size(); ++i)
            Add(evidence_rules::DisplayName(c.evidence.names[i]), file,
                r + ".evidence.names[" + std::to_string(i) + "]");
        Add(c.attacker.text, file, r + ".attacker.text");
        Add(c.defender.text, file, r + ".defender.text");
        Lines(c.evidenceReaction.win, file, r + ".evidenceReaction.win");
        Lines(c.evidenceReaction.lose, file, r + ".evidenceReaction.lose");
        Lines(c.punishmentReaction.win, file, r + ".punishmentReaction.win");
        Lines(c.punishmentReaction.lose, file, r + ".punishmentReaction.lose");
        Lines(c.witness.lawyerDialog, file, r + ".witness.lawyerDialog");
        Lines(c.witness.dialog, file, r + ".witness.dialog");
    }

    // Moves the list out, so it has to be the last call on the collector.
    std::vector<ShownText> Take() { return std::move(texts_); }
    const engine::TextResources& data() const { return data_; }
    ContentReport& report() { return report_; }

private:
    const engine::TextResources& data_;
    ContentReport& report_;
    std::vector<ShownText> texts_;
};

// data/dilemmas.json: the quarrels of the small dilemma, the texts of each read on screen.
struct DilemmaTexts {
    std::string leftText, rightText, greenText, redText;
    // The strings are the JSON keys, and the places built in Bonus repeat them; a renamed key must
    // change in both.
    void ReadFields(engine::JsonFields& f) {
        f.Field("leftText", leftText);
        f.Field("rightText", rightText);
        f.Field("greenText", greenText);
        f.Field("redText", redText);
    }
};
// With the type below, mirrors the nesting of the file: levels, each with a list of dilemmas.
struct DilemmaLevelTexts {
    std::vector<DilemmaTexts> dilemmas;
    void ReadFields(engine::JsonFields& f) { f.Field("dilemmas", dilemmas); }
};
struct DilemmaFileTexts {
    std::vector<DilemmaLevelTexts> dilemmaLevels;
    void ReadFields(engine::JsonFields& f) { f.Field("dilemmaLevels", dilemmaLevels); }
};

// File names only, without the folder, and without looking into subfolders. The extension must be
// exactly ".json".
std::vector<std::string> JsonFilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error_code a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting makes the list the same on each machine. It goes by
    // characters, so "10.json" comes before "2.json".
    std::sort(names.begin(), names.end());
    return names;
}

void CaseFiles(Collector& c) {
    for (const auto& name : JsonFilesIn(c.data().DataDir() / "scenarios")) {
        const std::string file = "scenarios/" + name;
        auto text = c.Read(file, true);
        if (!text) continue;
        // The try sits inside the loop so that one broken case does not end the walk over the
        // others.
        try {
            c.Case(ReadScenariosFile(*text, file).scenarios.front(), file);
        } catch (const engine::ContentError& e) {
            c.report().ProblemText(e.what());
        }
    }
}

// The dates, dilemmas and minor verdicts. All three files are optional: a missing one adds nothing
// and is not reported, while a malformed one is.
void Bonus(Collector& c) {
    const std::string dates = "dates/date_dialogs.json";
    if (auto json = c.Parse<DateLevelJson>(dates, false))
        for (size_t d = 0; d < json->dateDialogs.size(); ++d)
            c.Conversation(json->dateDialogs[d], dates, "$.dateDialogs[" + std::to_string(d) + "]");
    const std::string dilemmas = "dilemmas.json";
    if (auto json = c.Parse<DilemmaFileTexts>(dilemmas, false))
        for (size_t l = 0; l < json->dilemmaLevels.size(); ++l)
            for (size_t d = 0; d < json->dilemmaLevels[l].dilemmas.size(); ++d) {
                const auto& q = json->dilemmaLevels[l].dilemmas[d];
                // Ends in a dot so the key can follow: the first dilemma of the second level gives
                // "$.dilemmaLevels[1].dilemmas[0].leftText".
                const std::string at =
                    "$.dilemmaLevels[" + std::to_string(l) + "].dilemmas[" + std::to_string(d) + "].";
                c.Add(q.leftText, dilemmas, at + "leftText");
                c.Add(q.rightText, dilemmas, at + "rightText");
                c.Add(q.greenText, dilemmas, at + "greenText");
                c.Add(q.redText, dilemmas, at + "redText");
            }
    const std::string verdicts = "dates/minor_verdicts.json";
    if (auto json = c.Parse<VerdictLevelJson>(verdicts, false))
        for (size_t i = 0; i < json->verdictCriminals.size(); ++i) {
            const std::string at = "$.verdictCriminals[" + std::to_string(i) + "]";
            c.Add(json->verdictCriminals[i].crime, verdicts, at + ".crime");
            c.Add(json->verdictCriminals[i].narrative, verdicts, at + ".narrative");
        }
}

// The special-case table, the interface texts and the line tables. Each file is optional, except
// for the areas that the text index names.
void Interface(Collector& c) {
    const std::string special(kSpecialCasesFile);
    if (auto text = c.Read(special, false)) {
        try {
            for (const auto& [location, info] :
                 ReadSpecialCases(*text, special, GroupHandler::RvLevelFunnel())) {
                // The entries come keyed by location, not by index, so the place is a filter on
                // the location field.
                c.Add(info.textName, special, "$.cases[?(@.location=='" + location + "')].textName");
                c.Add(info.job, special, "$.cases[?(@.location=='" + location + "')].job");
            }
        } catch (const engine::ContentError& e) {
            c.report().ProblemText(e.what());
        }
    }
    const std::string index = "text/index.json";
    if (auto areas = c.Parse<std::vector<std::string>>(index, false)) {
        for (const auto& area : *areas) {
            const std::string file = "text/" + area + ".json";
            // Required, unlike the index itself: an area that is listed but has no file is a
            // problem.
            auto text = c.Read(file, true);
            if (!text) continue;
            try {
                // Parsed as raw JSON because the ids are free keys that no fixed type could name.
                auto json = engine::ParseJson(*text, file);
                if (!json.is_object()) {
                    c.report().Problem(file, "$", "expected an object of id -> text");
                    continue;
                }
                // A value that is not a string is reported under its id and the remaining ids are
                // still collected.
                for (auto& [id, english] : json.items()) {
                    if (english.is_string())
                        c.Add(english.get<std::string>(), file, "$." + id);
                    else
                        c.report().Problem(file, "$." + id, "expected a string");
                }
            } catch (const engine::ContentError& e) {
                c.report().ProblemText(e.what());
            }
        }
    }
    // Here `required` is not a flag but points to the table names that ReadLineTables is given for
    // that file.
    for (auto [file, required] : {std::pair{kEvidenceLinesFile, &EvidenceLineTableNames()},
                                  {kMinorVerdictLinesFile, &MinorVerdictLineTableNames()}}) {
        auto text = c.Read(std::string(file), false);
        if (!text) continue;
        try {
            for (const auto& [name, table] : ReadLineTables(*text, file, *required).tables) {
                // Tables not marked as shown never reach the player, so they need no translation.
                if (!table.shown) continue;
                for (size_t i = 0; i < table.lines.size(); ++i)
                    c.Add(table.lines[i], std::string(file),
                          "$.tables." + name + ".lines[" + std::to_string(i) + "]");
            }
        } catch (const engine::ContentError& e) {
            c.report().ProblemText(e.what());
        }
    }
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. A label changed in the code that shows it must be changed here too, or its key goes
// unlisted.
const std::vector<std::string>& FixedLabels() {
    // Written by pretrial_setups.cpp (the subpoena's record), general_ui.cpp and lobby_ui.cpp (the
    // day row), language_widgets.cpp (the level-completed screen).
    static const std::vector<std::string> labels{
        "Name: ", "Age: ", "Sex: ", "Day {0}", "Level {0}", "Day {0} complete!"};
    return labels;
}

std::vector<ShownText> CollectShownTexts(const engine::TextResources& data, ContentReport& report) {
    Collector c(data, report);
    // Labels come from no data file, hence the empty file and place.
    for (const auto& label : FixedLabels()) c.Add(label, "", "");
    CaseFiles(c);
    Bonus(c);
    Interface(c);
    return c.Take();
}

}  // namespace verdict
