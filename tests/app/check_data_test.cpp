// `verdict --check-data`: the shipped data passes, and each broken limit on a copy of it is
// reported with its file and place, without hiding the others. The broken limits are staged
// together in one copy and checked in one run, each in a file or a case of its own, so that
// one of them never hides another.
#include "app/check_data.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/store/temp_dir.h"

namespace verdict {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The tests only read from this folder; whatever they break is broken in a DataCopy.
const fs::path kData = fs::path(VERDICT_SOURCE_DIR) / "data";

// Joins the findings that count as problems, one per line, and leaves the notes out. The tests
// search this text for a fragment, so they do not depend on the order of the findings.
std::string Problems(const ContentReport& report) {
    std::string out;
    for (const auto& f : report.findings())
        if (f.problem) out += f.Text() + "\n";
    return out;
}

// A copy of the shipped data (without generated voices) that a test may break.
struct DataCopy {
    engine::testing::TempDir dir;
    // Makes real copies, not links, so that writing to a file here can never reach the shipped
    // data.
    DataCopy() {
        for (const auto& entry : fs::directory_iterator(kData))
            if (entry.path().filename() != "voices")
                fs::copy(entry.path(), dir / entry.path().filename(), fs::copy_options::recursive);
    }
    // Throws on malformed JSON, so a file that a test has broken on purpose can no longer be read
    // or edited through this struct.
    json Read(const std::string& file) const {
        std::ifstream in(dir / file);
        return json::parse(in);
    }
    // Replaces the whole file and does not check the text, which is how malformed JSON gets in.
    // Missing parent folders are made first. It can be const because only the disk changes, not
    // the struct.
    void Write(const std::string& file, const std::string& text) const {
        fs::create_directories((dir / file).parent_path());
        std::ofstream(dir / file) << text;
    }
    // Starts from the file as it is now, so several edits of one file add up; many cases below
    // rely on this for s1.json. Writing it back may reorder the keys of an object, but arrays keep
    // their order, so the indexed places in the reports stay valid.
    void Edit(const std::string& file, const std::function<void(json&)>& change) const {
        json doc = Read(file);
        change(doc);
        Write(file, doc.dump(1));
    }
};

TEST(CheckDataTest, TheShippedDataHasNoProblem) {
    std::ostringstream out;
    EXPECT_EQ(RunCheckData(kData, out), 0) << out.str();
    // The leading ": " matters: without it, a count such as "10 problem(s)" would match too.
    EXPECT_NE(out.str().find(": 0 problem(s)"), std::string::npos) << out.str();
}

TEST(CheckDataTest, EachBrokenLimitIsReportedWithItsFileAndPlace) {
    using Doc = json&;
    // The explicit return type is needed. Without it the lambda would return a copy of the case,
    // and the edits made through it would be lost.
    auto first = [](Doc d) -> json& { return d["scenarios"][0]; };
    // Each case breaks a file, or a place of s1, that no other case touches.
    struct Case {
        const char* what;
        std::function<void(const DataCopy&)> breakIt;
        // A fragment of the report; some entries leave out the file name and start at the place.
        const char* expected;
    };
    const std::vector<Case> cases{
        {"malformed JSON",
         [](const DataCopy& d) { d.Write("office/office.json", "{\n  \"decorations\": [\n  {,\n"); },
         "office/office.json:3:4:"},
        {"a file without a case",
         [](const DataCopy& d) { d.Write("scenarios/s6.json", R"({"scenarios": []})"); },
         "scenarios/s6.json: $.scenarios: the file holds no case"},
        {"a clip name used twice",
         [&](const DataCopy& d) {
             // The second line takes over the clip name of the first. The later place is reported
             // as the fault, and the earlier one is quoted as the first use.
             d.Edit("scenarios/s1.json", [&](Doc doc) {
                 first(doc)["secretary"]["dialog"][1]["audioName"] =
                     first(doc)["secretary"]["dialog"][0]["audioName"];
             });
         },
         "scenarios/s1.json: $.scenarios[0].secretary.dialog[1].audioName: the clip name 's1_secretary_0' is "
         "already "
         "used at $.scenarios[0].secretary.dialog[0].audioName"},
        {"a subpoena phrase without its clip",
         [&](const DataCopy& d) {
             d.Edit("scenarios/s1.json",
                    [&](Doc doc) { first(doc)["subpoenaButtons"]["redButton"][2]["audioName"] = ""; });
         },
         "scenarios/s1.json: $.scenarios[0].subpoenaButtons.redButton[2].audioName: a subpoena phrase must "
         "name "
         "its voice clip"},
        {"fewer red phrases than green",
         [&](const DataCopy& d) {
             // Takes away one of five red phrases, which leaves 4 against 5 green ones.
             d.Edit("scenarios/s5.json",
                    [&](Doc doc) { first(doc)["subpoenaButtons"]["redButton"].erase(0); });
         },
         "scenarios/s5.json: $.scenarios[0].subpoenaButtons.redButton: 4 red phrases for 5 green ones"},
        {"three evidence names",
         [&](const DataCopy& d) {
             // The case already has its two names, so the added one makes three.
             d.Edit("scenarios/s4.json",
                    [&](Doc doc) { first(doc)["evidence"]["names"].push_back("banana"); });
         },
         "scenarios/s4.json: $.scenarios[0].evidence.names: a case holds exactly two evidence names, found "
         "3"},
        {"an evidence name without a look",
         [&](const DataCopy& d) {
             // Replaces a name instead of adding one: the count stays at two and only the missing
             // look is at fault.
             d.Edit("scenarios/s2.json",
                    [&](Doc doc) { first(doc)["evidence"]["names"][1] = "golden spoon"; });
         },
         "scenarios/s2.json: $.scenarios[0].evidence.names[1]: no look named 'golden spoon'"},
        {"a case item that is also a decoy",
         [&](const DataCopy& d) {
             d.Edit("scenarios/s3.json", [&](Doc doc) { first(doc)["evidence"]["names"][1] = "Banana"; });
         },
         "scenarios/s3.json: $.scenarios[0].evidence.names[1]: 'Banana' is also a decoy"},
        {"an answer pair that does not exist",
         [&](const DataCopy& d) {
             // Touches the same dialog line as the repeated clip name above but another field, so
             // both faults are reported.
             d.Edit("scenarios/s1.json",
                    [&](Doc doc) { first(doc)["secretary"]["dialog"][1]["locButton"] = 7; });
         },
         "$.scenarios[0].secretary.dialog[1].locButton: answer pair 7 does not exist (2 pairs)"},
        {"a line that does not exist",
         [&](const DataCopy& d) {
             // This edit uses date 2, which is still there after the next case removes date 5 from
             // the same file.
             d.Edit("dates/date_dialogs.json",
                    [](Doc doc) { doc["dateDialogs"][2]["redButton"][0]["locDialog"] = 40; });
         },
         "dates/date_dialogs.json: $.dateDialogs[2].redButton[0].locDialog: line 40 does not exist"},
        {"too few dates",
         [](const DataCopy& d) {
             // Removes the sixth entry, so 5 dates remain for 6 locations.
             d.Edit("dates/date_dialogs.json", [](Doc doc) { doc["dateDialogs"].erase(5); });
         },
         "dates/date_dialogs.json: $.dateDialogs: 5 dates for the 6 date locations of the default switches"},
        {"too few offenders",
         [](const DataCopy& d) {
             // With the twelfth entry gone, 11 offenders fill two groups of four and leave three
             // over, while three locations need 12.
             d.Edit("dates/minor_verdicts.json", [](Doc doc) { doc["verdictCriminals"].erase(11); });
         },
         "11 offenders make 2 groups of four for the 3 minor-verdict locations"},
        {"two table lines with one voice clip",
         [](const DataCopy& d) {
             // A table line is plain text with no clip name of its own, and the report gives both
             // this one and "Yes, give it to me" the clip 'yes'. The table has five lines, so the
             // new one lands at index 5.
             d.Edit("text/evidence_lines.json",
                    [](Doc doc) { doc["tables"]["accept"]["lines"].push_back("Yes, but only on Tuesdays"); });
         },
         "text/evidence_lines.json: $.tables.accept.lines[5]: its clip 'yes' already speaks \"Yes, give it "
         "to me\""},
        {"an unknown animation",
         [&](const DataCopy& d) {
             d.Edit("scenarios/s1.json",
                    [&](Doc doc) { first(doc)["court"]["dialog"][0]["animation"] = "moonwalk"; });
         },
         "$.scenarios[0].court.dialog[0].animation: no animation clip 'moonwalk'"},
        {"a special case under another name, without its offer",
         [&](const DataCopy& d) {
             // Copies the shipped s1, not the one edited above, so none of those faults come
             // along. The overwrite option is needed because copy_file otherwise fails on a file
             // that already exists.
             fs::copy_file(kData / "scenarios/s1.json", d.dir / "scenarios/ss4.json",
                           fs::copy_options::overwrite_existing);
         },
         "scenarios/ss4.json: $.scenarios[0].criminal.fullName: 'Barry Budge' differs from the full name "
         "'Hank "
         "Blockbuster'"},
        {"the offer marker in a normal case",
         [&](const DataCopy& d) {
             d.Edit("scenarios/s1.json", [&](Doc doc) {
                 // A reference, so that the assignment below changes the document itself; the JSON
                 // value must be turned into a string before text can be appended.
                 auto& line = first(doc)["secretary"]["dialog"][0]["text"];
                 line = line.get<std::string>() + "{ShowAd}";
             });
         },
         "$.scenarios[0].secretary.dialog[0].text: the offer marker {ShowAd} belongs to special cases only"},
        {"an English text without its entry",
         [&](const DataCopy& d) {
             d.Edit("scenarios/s1.json", [&](Doc doc) {
                 // The fault is reported against the English table, with the scenario named as the
                 // source. The key it misses is the text in lower case.
                 first(doc)["attacker"]["text"] = "Objection to everything, Your Honour!";
             });
         },
         "localization/localization_en.json: no entry for 'objection to everything, your honour!' (from "
         "scenarios/s1.json: $.scenarios[0].attacker.text)"},
        {"a dilemma text without its entry",
         [](const DataCopy& d) {
             d.Write("dilemmas.json",
                     R"({"dilemmaLevels": [{"dilemmas": [{"leftText": "He took my parking spot!"}]}]})");
         },
         "no entry for 'he took my parking spot!' (from dilemmas.json: "
         "$.dilemmaLevels[0].dilemmas[0].leftText)"},
        {"a key that is not normalised",
         [](const DataCopy& d) {
             d.Edit("localization/localization_fr.json", [](Doc doc) {
                 // Wrong in two ways, a leading space and a capital letter, while the lookup uses
                 // 'day {0}'.
                 doc["items"].push_back({{"key", " Day {0}"}, {"value", "Jour {0}"}});
             });
         },
         "is not normalised (the game looks up 'day {0}')"},
        {"a translation that drops its placeholder",
         [](const DataCopy& d) {
             d.Edit("localization/localization_de.json", [](Doc doc) {
                 for (auto& item : doc["items"])
                     if (item["key"] == "day {0}") item["value"] = "Tag";
             });
         },
         "localization/localization_de.json: 'day {0}': the translation must keep the placeholders"},
    };
    DataCopy data;
    // Every fault must be in place before the single check below runs.
    for (const Case& c : cases) c.breakIt(data);
    const std::string problems = Problems(CheckDataFolder(data.dir.path()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Does not stop at the first miss, so one run shows each case that went unreported.
        EXPECT_NE(problems.find(c.expected), std::string::npos) << problems;
    }
}

TEST(CheckDataTest, TranslationsAreMeasuredInTheirWidgetsAndKeepTheirTagsAsTheirLanguageRequires) {
    // Changes the value of an existing entry. A key that is not in the file changes nothing and
    // gives no error, so the keys must match the file exactly.
    auto set = [](json& doc, const std::string& key, const std::string& value) {
        for (auto& item : doc["items"])
            if (item["key"] == key) item["value"] = value;
    };
    // One word without a space, so it cannot be wrapped and has to be split to fit a narrow label.
    const std::string tooLong = "Rendezvousvereinbarungsterminbestätigung";
    DataCopy data;
    data.Edit("localization/localization_de.json", [&](json& doc) {  // German is marked translated
        set(doc, "date", tooLong);
        set(doc, "tap to continue", "<b>Tippen</b> zum Fortfahren");
        // The entry is removed altogether, which makes it a gap rather than an empty translation.
        auto& items = doc["items"];
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]["key"] == "play") items.erase(i);
    });
    // The same text that is too long for German, so only the state of the language can make the
    // outcomes differ.
    data.Edit("localization/localization_it.json", [&](json& doc) { set(doc, "date", tooLong); });
    data.Edit("languages.json", [](json& doc) {  // Italian as a language still being translated
        // Removing the key, not setting it to false, is what marks the language as unfinished
        // here.
        for (auto& row : doc["arrayOfSupportedLanguages"])
            if (row["shortTextForm"] == "it") row.erase("translated");
    });
    const ContentReport report = CheckDataFolder(data.dir.path());
    std::string notes;
    for (const auto& f : report.findings())
        if (!f.problem) notes += f.Text() + "\n";
    const std::string problems = Problems(report);
    EXPECT_NE(problems.find("localization/localization_de.json: 'date' does not fit "
                            "/HUD/SafeArea/TopBar/DaySection/EndSymbol/DateSymbol/Label (a word is split"),
              std::string::npos)
        << problems;
    EXPECT_NE(
        problems.find("localization/localization_de.json: 'tap to continue': the translation must keep the "
                      "placeholders, markers and tags of the English text (it has </b> <b> where the "
                      "English has none)"),
        std::string::npos)
        << problems;
    // Italian is still being translated, and gaps wait until every language is done.
    EXPECT_EQ(problems.find("localization_it.json"), std::string::npos) << problems;
    // The Italian misfit is still reported, but as a note that does not fail the check.
    EXPECT_NE(notes.find("localization/localization_it.json: 'date' does not fit"), std::string::npos);
    // German is marked as translated, yet its gap is only a note while Italian is unfinished; the
    // last check in this test turns that around.
    EXPECT_EQ(problems.find("no translation for 'play'"), std::string::npos) << problems;
    EXPECT_NE(
        notes.find(
            "localization/localization_de.json: no translation for 'play' (from text/lobby.json: $.play)"),
        std::string::npos);

    data.Edit("languages.json", [](json& doc) {
        // Assigning through the key also adds it where it is missing, so Italian now counts as
        // translated. The German file is unchanged since the first check, and its gap for 'play'
        // becomes a problem.
        for (auto& row : doc["arrayOfSupportedLanguages"]) row["translated"] = true;
    });
    EXPECT_NE(Problems(CheckDataFolder(data.dir.path()))
                  .find("localization/localization_de.json: no translation for 'play'"),
              std::string::npos);
}

TEST(CheckDataTest, MissingLooksAndCasesAreNotesThatNeverFail) {
    DataCopy data;
    // Removes the look by its key; the case goes on to use the generic one, which is why this is
    // no problem.
    data.Edit("characters.json", [](json& doc) { doc["looks"].erase("s1_witness"); });
    const ContentReport report = CheckDataFolder(data.dir.path());
    EXPECT_TRUE(report.ok()) << Problems(report);
    std::string notes;
    // Takes every finding without filtering, since the ok() check above has already shown that the
    // report does not fail.
    for (const auto& f : report.findings()) notes += f.Text() + "\n";
    EXPECT_NE(
        notes.find("characters.json: $.looks.s1_witness: no look: the witness of s1 uses the generic look"),
        std::string::npos)
        << notes;
    EXPECT_NE(notes.find("texts translated"), std::string::npos) << notes;
}

TEST(CheckDataTest, TheCommandPrintsEveryProblemAndFailsWithThem) {
    DataCopy data;
    data.Edit("scenarios/s1.json", [](json& doc) {
        // Two separate faults in one file: an answer pair below zero, and a case left with one
        // evidence name instead of two.
        doc["scenarios"][0]["secretary"]["dialog"][0]["locButton"] = -30;
        doc["scenarios"][0]["evidence"]["names"].erase(1);
    });
    std::ostringstream out;
    EXPECT_NE(RunCheckData(data.dir.path(), out), 0);
    EXPECT_NE(out.str().find("problem: scenarios/s1.json: $.scenarios[0].secretary.dialog[0].locButton"),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("problem: scenarios/s1.json: $.scenarios[0].evidence.names"), std::string::npos)
        << out.str();
    // An exact count, so each fault must be reported once and must not cause a second finding
    // elsewhere. The leading ": " keeps a count such as 12 from matching.
    EXPECT_NE(out.str().find(": 2 problem(s)"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace verdict
