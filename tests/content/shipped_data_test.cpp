// The data files that ship with the game parse and keep the limits play relies on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "bonus/minor_verdict_level.h"
#include "content/line_tables.h"
#include "content/records.h"
#include "content/scenario.h"
#include "content/special_cases.h"
#include "flow/group_handler.h"
#include "localization/english_key.h"
#include "localization/languages.h"
#include "localization/localization_fixture.h"
#include "platform/audio/audio_clip.h"
#include "platform/store/errors.h"
#include "platform/store/json_reader.h"
#include "support/shipped_lines.h"

namespace verdict {
namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(VERDICT_SOURCE_DIR) / "data";

// Names are compared exactly, including the capitals and the blank of "Sitting Idle".
const std::set<std::string> kAnimations = {"idle",  "walk",         "talk",     "talk1", "talk2",
                                           "talk3", "argue",        "telloff",  "sit",   "cheer",
                                           "cry",   "Sitting Idle", "happywalk"};

// A file that cannot be opened gives empty text without any error here, so it is up to the parsing
// in the caller to notice.
std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A missing folder gives an empty list. The order in which a directory is listed is not specified,
// so the paths are sorted to give the same order of reports on each run.
std::vector<fs::path> Files(const fs::path& folder) {
    std::vector<fs::path> files;
    if (fs::exists(folder))
        for (auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Every voice name of a case, with the place it was found; fails on an empty or repeated one.
struct VoiceNames {
    std::map<std::string, std::string> places;
    // emplace keeps the entry that is already there, so on a repeat `places[name]` still tells
    // where the name was first used.
    void Add(const std::string& name, const std::string& where) {
        EXPECT_FALSE(name.empty()) << where << ": no audioName";
        EXPECT_TRUE(places.emplace(name, where).second)
            << where << ": audioName '" << name << "' also at " << places[name];
    }
    // Goes through the lines and both answer lists, as answers are spoken too. An empty
    // conversation adds nothing, which suits cases that have no lawyer or date talk.
    void AddConversation(const DialogEventC& d, const std::string& where) {
        for (size_t i = 0; i < d.dialog.size(); ++i)
            Add(d.dialog[i].audioName, where + ".dialog[" + std::to_string(i) + "]");
        for (size_t i = 0; i < d.greenButton.size(); ++i)
            Add(d.greenButton[i].audioName, where + ".greenButton[" + std::to_string(i) + "]");
        for (size_t i = 0; i < d.redButton.size(); ++i)
            Add(d.redButton[i].audioName, where + ".redButton[" + std::to_string(i) + "]");
    }
    void AddLines(const std::vector<SmallDialogC>& lines, const std::string& where) {
        for (size_t i = 0; i < lines.size(); ++i)
            Add(lines[i].audioName, where + "[" + std::to_string(i) + "]");
    }
    // One silent clip per name, as the scene's voice list would hold them.
    std::vector<ClipRef> Clips() const {
        // Binding goes by clip name, so one silent sample per clip is enough.
        std::vector<ClipRef> clips;
        for (auto& [name, where] : places)
            clips.push_back(engine::AudioClip::FromSamples(name, {0.f}, 16000));
        return clips;
    }
};

// `mayBeEmpty` is for fields that may leave the animation out; a name that is given has to be a
// known one in either case.
void ExpectAnimation(const std::string& name, bool mayBeEmpty, const std::string& where) {
    if (name.empty() && mayBeEmpty) return;
    EXPECT_TRUE(kAnimations.count(name)) << where << ": unknown animation '" << name << "'";
}

// Every line is reachable from line 0 and every reachable line can still reach an end.
void ExpectConversationFlows(const DialogEventC& d, const std::string& where) {
    const int lines = int(d.dialog.size());
    ASSERT_GT(lines, 0) << where;
    auto next = [&](int line) {
        std::vector<int> out;  // -1: the conversation ends
        int code = d.dialog[size_t(line)].locButton;
        if (code == -99)
            out.push_back(-1);
        else if (code < 0)
            out.push_back(-code);
        else
            for (const auto* side : {&d.greenButton, &d.redButton})
                if (size_t(code) < side->size()) out.push_back(std::max(-1, (*side)[size_t(code)].locDialog));
        // The list is empty if the code points past both answer lists. Such a line has no way on
        // and will fail the second check below.
        return out;
    };
    std::set<int> reached{0};
    std::vector<int> todo{0};
    while (!todo.empty()) {
        int line = todo.back();
        todo.pop_back();
        // insert reports whether the line is new, so each line is queued at most once and a talk
        // that loops back still finishes the search. Targets past the last line are not followed.
        for (int n : next(line))
            if (n >= 0 && n < lines && reached.insert(n).second) todo.push_back(n);
    }
    for (int line = 0; line < lines; ++line)
        EXPECT_TRUE(reached.count(line)) << where << ": line " << line << " is never played";
    std::set<int> ending;
    for (bool grew = true; grew;) {
        grew = false;
        for (int line : reached) {
            if (ending.count(line)) continue;
            for (int n : next(line))
                if (n < 0 || ending.count(n)) {
                    ending.insert(line);
                    grew = true;
                    break;
                }
        }
    }
    for (int line : reached)
        EXPECT_TRUE(ending.count(line)) << where << ": from line " << line << " it never ends";
}

void ExpectConversation(const DialogEventC& d, const std::string& where) {
    ExpectConversationFlows(d, where);
    for (size_t i = 0; i < d.dialog.size(); ++i) {
        const auto& line = d.dialog[i];
        const std::string at = where + ".dialog[" + std::to_string(i) + "]";
        EXPECT_FALSE(line.text.empty()) << at;
        // Each line of a conversation must name the animation it plays; only the one that follows
        // it may be left out.
        ExpectAnimation(line.animation, false, at + ".animation");
        ExpectAnimation(line.postAnimation, true, at + ".postAnimation");
    }
    for (const auto* side : {&d.greenButton, &d.redButton})
        for (auto& button : *side) EXPECT_FALSE(button.text.empty()) << where;
}

// Short reactions are looser than conversations: all three animations may be empty, but the list
// itself and each text may not.
void ExpectSmallLines(const std::vector<SmallDialogC>& lines, const std::string& where) {
    EXPECT_FALSE(lines.empty()) << where;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        EXPECT_FALSE(lines[i].text.empty()) << at;
        ExpectAnimation(lines[i].animation, true, at + ".animation");
        ExpectAnimation(lines[i].preAnimation, true, at + ".preAnimation");
        ExpectAnimation(lines[i].postAnimation, true, at + ".postAnimation");
    }
}

TEST(ShippedDataTest, EveryCaseFileReadsAndKeepsTheLimitsOfPlay) {
    const auto files = Files(kData / "scenarios");
    // Without this check a wrong folder would leave the loop with nothing to do, and the test
    // would pass.
    ASSERT_FALSE(files.empty());
    for (const auto& path : files) {
        const std::string file = "scenarios/" + path.filename().string();
        SCOPED_TRACE(file);
        ScenariosJson json;
        ASSERT_NO_THROW(json = ReadScenariosFile(Read(path), file));
        // Only the first scenario of each file is looked at. The reference points into `json`,
        // which lives until the end of this round.
        const ScenarioJson& c = json.scenarios[0];

        // Created anew for each file, so a voice name has to be unique within its case, across all
        // talks and reactions, but may come back in another case.
        VoiceNames voices;
        voices.AddConversation(c.secretary, "secretary");
        voices.AddConversation(c.lawyer, "lawyer");
        voices.AddConversation(c.court, "court");
        voices.AddConversation(c.date, "date");
        for (size_t i = 0; i < c.subpoenaButtons.greenButton.size(); ++i)
            voices.Add(c.subpoenaButtons.greenButton[i].audioName, "subpoena green " + std::to_string(i));
        for (size_t i = 0; i < c.subpoenaButtons.redButton.size(); ++i)
            voices.Add(c.subpoenaButtons.redButton[i].audioName, "subpoena red " + std::to_string(i));
        voices.AddLines({c.attacker, c.defender}, "attacker and defender");
        voices.AddLines(c.evidenceReaction.win, "evidenceReaction.win");
        voices.AddLines(c.evidenceReaction.lose, "evidenceReaction.lose");
        voices.AddLines(c.punishmentReaction.win, "punishmentReaction.win");
        voices.AddLines(c.punishmentReaction.lose, "punishmentReaction.lose");
        voices.AddLines(c.witness.dialog, "witness.dialog");
        voices.AddLines(c.witness.lawyerDialog, "witness.lawyerDialog");

        Scenario scenario;
        CopyCaseContent(c, scenario);
        // The clips have to be in place before BindVoiceClips, which connects them to the lines by
        // name. The checks of `line.audio` further down rely on that.
        scenario.audios = voices.Clips();
        ASSERT_NO_THROW(BindVoiceClips(scenario, file));
        // The checks write their findings into one report, so a single run lists all the faults of
        // a case and does not stop at the first.
        ContentReport report;
        CheckSubpoena(scenario.SubpoenaButtons, scenario.declaredClips, file, report);
        CheckConversation(scenario.SecretaryDialog, file, "secretary", report);
        CheckConversation(scenario.CourtDialog, file, "court", report);
        // The lawyer's talk is optional. Whether there is one is taken from the copied scenario,
        // here and again further down.
        if (scenario.LawyerDialog) CheckConversation(*scenario.LawyerDialog, file, "lawyer", report);
        for (const auto& finding : report.findings()) ADD_FAILURE() << finding.Text();
        // An ASSERT, because the next line reads the evidence through the optional.
        ASSERT_TRUE(scenario.Evidence.has_value());
        EXPECT_NO_THROW(CheckEvidence(*scenario.Evidence, file));
        for (const auto& line : scenario.SecretaryDialog.dialog) EXPECT_TRUE(line.audio) << line.audioName;
        for (const auto& line : scenario.CourtDialog.dialog) EXPECT_TRUE(line.audio) << line.audioName;

        ExpectConversation(c.secretary, "secretary");
        ExpectConversation(c.court, "court");
        if (scenario.LawyerDialog) ExpectConversation(c.lawyer, "lawyer");
        const auto& subpoena = c.subpoenaButtons;
        // Four to six green phrases are allowed, and the red ones must match them in number.
        EXPECT_GE(subpoena.greenButton.size(), 4u);
        EXPECT_LE(subpoena.greenButton.size(), 6u);
        EXPECT_EQ(subpoena.redButton.size(), subpoena.greenButton.size());

        const CriminalC& accused = c.criminal;
        for (const auto* field : {&accused.name, &accused.crime, &accused.job, &accused.record, &accused.sex,
                                  &accused.narrative, &accused.fullName})
            EXPECT_FALSE(field->empty());
        EXPECT_GT(accused.age, 0);

        // A single line is wrapped in a list of one, so that the attacker and the defender get the
        // same checks as the longer reactions.
        ExpectSmallLines({c.attacker}, "attacker");
        ExpectSmallLines({c.defender}, "defender");
        ExpectSmallLines(c.evidenceReaction.win, "evidenceReaction.win");
        ExpectSmallLines(c.evidenceReaction.lose, "evidenceReaction.lose");
        ExpectSmallLines(c.punishmentReaction.win, "punishmentReaction.win");
        ExpectSmallLines(c.punishmentReaction.lose, "punishmentReaction.lose");
        ExpectSmallLines(c.witness.dialog, "witness.dialog");
        ExpectSmallLines(c.witness.lawyerDialog, "witness.lawyerDialog");
        // A special case stops once in its secretary talk for the offer; the line then leads to a free
        // answer pair, which also reads on when the offer is off. A normal case never stops.
        const bool special = path.filename().string().starts_with("ss");
        // Counts the lines that hold the marker.
        int markers = 0;
        for (const auto& line : c.secretary.dialog) {
            if (line.text.find("{ShowAd}") == std::string::npos) continue;
            ++markers;
            // These two checks have to stop the test, since the code is used as an index into
            // greenButton just below. A cost of 0 or less counts as free.
            ASSERT_GE(line.locButton, 0) << line.audioName;
            ASSERT_LT(size_t(line.locButton), c.secretary.greenButton.size()) << line.audioName;
            EXPECT_LE(c.secretary.greenButton[size_t(line.locButton)].cost, 0) << line.audioName;
        }
        EXPECT_EQ(markers, special ? 1 : 0);
    }
}

TEST(ShippedDataTest, SixDatesEachStopOnceForTheirOffer) {
    const std::string file = "dates/date_dialogs.json";
    DateLevelJson json;
    ASSERT_NO_THROW(json = engine::ParseJsonAs<DateLevelJson>(Read(kData / file), file));
    // The locations are static and may have been changed by another test, so they are reset before
    // their number is used.
    GroupHandler::ResetToDefaults();
    // Each date location needs a conversation of its own; there may be more conversations than
    // locations, but not fewer.
    ASSERT_GE(json.dateDialogs.size(), GroupHandler::DateLevelLocations->size());
    EXPECT_EQ(json.dateDialogs.size(), 6u);

    // Shared by all the dates, unlike the one per case above, as their voices have to be unique
    // across the whole file.
    VoiceNames voices;
    int priced = 0;
    for (size_t d = 0; d < json.dateDialogs.size(); ++d) {
        const auto& date = json.dateDialogs[d];
        const std::string where = file + ": date " + std::to_string(d + 1);
        voices.AddConversation(date, where);
        ExpectConversation(date, where);
        ContentReport report;
        CheckConversation(date, file, where, report);
        EXPECT_TRUE(report.ok()) << (report.ok() ? "" : report.findings()[0].Text());
        int markers = 0;
        for (const auto& line : date.dialog) {
            // The comparison adds 0 or 1, so a line counts once even if it held the marker twice.
            markers += line.text.find("{ShowAd}") != std::string::npos;
            // rfind with position 0 looks only at the start of the text, so this is a prefix test:
            // each voice of the second date begins with "date2_".
            EXPECT_EQ(line.audioName.rfind("date" + std::to_string(d + 1) + "_", 0), 0u) << line.audioName;
        }
        EXPECT_EQ(markers, 1) << where;
        // Only the green answers are counted, over all the dates together, so a single date may be
        // free throughout.
        for (const auto& button : date.greenButton) priced += button.cost > 0;
    }
    EXPECT_GT(priced, 0) << "some answers of the dates carry a price";

    std::map<std::string, ClipRef, std::less<>> clips;
    for (auto& clip : voices.Clips()) clips.emplace(clip->name(), clip);
    // Binding writes the clips into the lines, so it works on a copy and leaves the parsed dates
    // as they were read.
    DialogEventC first = json.dateDialogs[0];
    BindConversation(first, clips);
    for (const auto& line : first.dialog) EXPECT_TRUE(line.audio) << line.audioName;
}

TEST(ShippedDataTest, MinorVerdictsFillAGroupOfFourForEveryLocation) {
    const std::string file = "dates/minor_verdicts.json";
    VerdictLevelJson json;
    ASSERT_NO_THROW(json = engine::ParseJsonAs<VerdictLevelJson>(Read(kData / file), file));
    GroupHandler::ResetToDefaults();
    // Whole-number division counts full groups only: 10 offenders would serve 2 locations, not 3.
    EXPECT_GE(json.verdictCriminals.size() / 4, GroupHandler::VerdictLevelLocations->size());
    EXPECT_EQ(json.verdictCriminals.size() % 4, 0u) << "offenders past the last full group are never met";
    std::set<std::string> names;
    for (const auto& offender : json.verdictCriminals) {
        EXPECT_FALSE(offender.crime.empty()) << offender.name;
        EXPECT_FALSE(offender.narrative.empty()) << offender.name;
        // insert gives false for a name that is already in the set, which catches an offender
        // listed twice.
        EXPECT_TRUE(names.insert(offender.name).second) << offender.name << " appears twice";
    }
}

TEST(ShippedDataTest, EverySpecialCaseHasItsNamesAndTheJobTheGameFixes) {
    engine::TextResources resources(kData);
    // The result goes into a static table, where the rest of the game code looks for it. The last
    // line of the test empties it again, so that later tests do not find these entries.
    ASSERT_NO_THROW(GroupHandler::rvCasesInfo = LoadSpecialCases(resources, GroupHandler::RvLevelFunnel()));
    const std::map<std::string, std::string> jobs = {
        {"ss1", "American Footballer"},
        {"ss3", "American Boxer"},
        {"ss4", "Actor"},
        {"ss5", "Singer"},
        {"ss6", "Superhero"},
        {"ss7", "British Chef"},
        {"ss8", "Leader"},
        {"ss9", "Basketball Player"},
        {"ss10", "Dark Lord"},
        {"ss11", "President"},
    };
    for (const auto& [location, info] : GroupHandler::rvCasesInfo) {
        EXPECT_FALSE(info.textName.empty()) << location;
        EXPECT_FALSE(info.job.empty()) << location;
        EXPECT_FALSE(info.fullName.empty()) << location;
        // Locations without an entry in `jobs`, such as ss2, need a job that is not empty but may
        // have any text.
        if (jobs.count(location)) {
            EXPECT_EQ(info.job, jobs.at(location)) << location;
        }
        // The offer and the analytics name the case by the accused's full name.
        const fs::path caseFile = kData / "scenarios" / (location + ".json");
        // A special case may be listed before it has a case file, so the names are compared only
        // where the file exists.
        if (fs::exists(caseFile)) {
            EXPECT_EQ(ReadScenariosFile(Read(caseFile), location).scenarios[0].criminal.fullName,
                      info.fullName);
        }
    }
    GroupHandler::rvCasesInfo.clear();
}

TEST(ShippedDataTest, TheLanguageTableEnablesEveryLanguageWithAFontThatCoversItsScript) {
    LocalizationConfig config;
    ASSERT_NO_THROW(config = LocalizationConfig::Read(Read(kData / "languages.json"), "languages.json"));
    // One row per language. Together with the check that every row is enabled, this keeps a
    // language from being dropped from the table unnoticed.
    ASSERT_EQ(config.arrayOfSupportedLanguages.size(), size_t(kLanguageCount));
    for (const auto& row : config.arrayOfSupportedLanguages) {
        EXPECT_TRUE(row.isEnabled) << row.name;
        // These four languages need a font with East Asian characters; all the others are expected
        // to use the common one.
        const bool cjk = row.longLanForm == LocalizationLanguageEnum::Chinese_Traditional ||
                         row.longLanForm == LocalizationLanguageEnum::Chinese_Simplified ||
                         row.longLanForm == LocalizationLanguageEnum::Japanese ||
                         row.longLanForm == LocalizationLanguageEnum::Korean;
        const FontFiles* files = config.FontFilesOf(row.font);
        // An ASSERT, as the font files are read through this pointer on the next line.
        ASSERT_NE(files, nullptr) << row.name;
        // Searches for the family name inside the path, so the folder and the ending of the font
        // file are free to differ.
        EXPECT_NE(files->regular.find(cjk ? "NotoSansCJK" : "DejaVuSans"), std::string::npos) << row.name;
    }
    ASSERT_NE(config.FontFilesOf(config.defaultFont), nullptr);
}

// The shipped files through the real manager: each loads, and the fixed labels are translated.
struct ShippedLocalizationTest : testing::LocalizationFixture {
    // Owned by the fixture, because SetResources is handed only a pointer to it and the files are
    // read during the test.
    engine::TextResources shipped{kData};
    void SetUp() override {
        LocalizationFixture::SetUp();
        // Comes after the base SetUp, so the shipped files are the resources in use when the test
        // creates its manager.
        engine::SetResources(&shipped);
    }
};

TEST_F(ShippedLocalizationTest, EveryLanguageFileLoadsAndTranslatesTheFixedLabels) {
    auto& manager = CreateManager(LocalizationConfig::Read(Read(kData / "languages.json"), "languages.json"));
    // Starts at 1 and so leaves out the language with enum value 0.
    for (int i = 1; i < kLanguageCount; ++i) {
        const auto language = LocalizationLanguageEnum(i);
        manager.Debug_ChangeLanguage(language);
        EXPECT_TRUE(fatalErrors.empty())
            << EnumName(language) << ": " << (fatalErrors.empty() ? "" : fatalErrors[0]);
        int differing = 0;  // German writes "Name: " too, but no language keeps every label English
        for (const char* label : {"Name: ", "Age: ", "Sex: ", "Day {0}", "Level {0}", "Day {0} complete!"}) {
            // The files are keyed by the normalised English text, so the label with its capitals
            // and its trailing blank would not be found directly.
            const std::string* value = manager.GetLocalizedValue(NormaliseEnglishKey(label));
            ASSERT_NE(value, nullptr) << EnumName(language) << ": " << label;
            EXPECT_FALSE(value->empty()) << EnumName(language) << ": " << label;
            differing += *value != label;
        }
        // At least four of the six labels must differ from the English, so up to two may happen to
        // be spelt the same. A file that merely repeats the English texts fails.
        EXPECT_GE(differing, 4) << EnumName(language);
    }
    // Checked once after all the languages, so a miss reported for any of them fails the test.
    EXPECT_TRUE(MissReports().empty());
}

}  // namespace
}  // namespace verdict

namespace verdict {
namespace {

// The minor-verdict level still holds its verdict lines in code; until it reads the shipped
// table, the two must say the same (make-voices voices the shipped one).
TEST(ShippedDataTest, TheMinorVerdictLinesOfTheLevelAreTheShippedTable) {
    const LineTables tables =
        testing::ShippedLineTables(kMinorVerdictLinesFile, MinorVerdictLineTableNames());
    // Whole tables are compared, so a line that is changed, added or removed on one side only
    // fails here.
    EXPECT_EQ(MinorVerdictLevel::kArrestLines, tables.Lines("arrest"));
    EXPECT_EQ(MinorVerdictLevel::kForgiveLines, tables.Lines("forgive"));
    // The level and the shipped table each work out clip names by themselves. The forgive lines
    // include words with an apostrophe, so both sides have to drop it in the same way.
    for (const auto& line : tables.Lines("forgive"))
        EXPECT_EQ(MinorVerdictLevel::ClipNameOf(line), tables.ClipName(line)) << line;
}

}  // namespace
}  // namespace verdict
