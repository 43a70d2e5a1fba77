// The case files of every location (and their first-case alternatives), and the special-case
// table they must agree with.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

#include "app/check_data_parts.h"
#include "content/case_clips.h"
#include "content/scenario.h"
#include "content/special_cases.h"
#include "flow/group_handler.h"
#include "scenes/case_scene.h"

namespace verdict::check_data {

namespace {

constexpr std::string_view kAdMarker = "{ShowAd}";

// The prefix alone decides; the special-case table is not consulted.
bool IsSpecial(const std::string& location) {
    return location.starts_with("ss");
}

// Checks one case file. It holds references and pointers only, so it is built and run in a single
// expression while the caller's strings and tables are alive. `table` is null when the
// special-case table could not be read.
struct CaseCheck {
    const Context& c;
    const std::string& file;
    const std::string& location;
    const std::optional<AnimationNames>& animations;
    const std::map<std::string, SpecialCaseInfo>* table;

    // With `family` set, a clip that differs only in its digits is enough; otherwise the exact
    // name must exist. An empty name means no animation. Without a clip list nothing is judged,
    // since every name would then look missing.
    void Animation(const std::string& name, bool family, const std::string& at) const {
        if (name.empty() || !animations) return;
        if (family ? animations->HasFamily(name) : animations->Has(name)) return;
        c.report.Problem(file, at, "no animation clip '" + name + "' in animations.json");
    }

    // Conversation lines are matched by family, while the single lines in LineAnimations need the
    // exact clip.
    void ConversationAnimations(const DialogEventC& d, const std::string& where) const {
        for (size_t i = 0; i < d.dialog.size(); ++i) {
            const std::string at = where + ".dialog[" + std::to_string(i) + "]";
            Animation(d.dialog[i].animation, true, at + ".animation");
            Animation(d.dialog[i].postAnimation, true, at + ".postAnimation");
        }
    }

    void LineAnimations(const std::vector<SmallDialogC>& lines, const std::string& where) const {
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string at = where + "[" + std::to_string(i) + "]";
            Animation(lines[i].animation, false, at + ".animation");
            Animation(lines[i].preAnimation, false, at + ".preAnimation");
            Animation(lines[i].postAnimation, false, at + ".postAnimation");
        }
    }

    // A special case stops once at its offer, in the secretary's talk; a normal case never does.
    void AdMarkers(const ScenarioJson& json, const std::string& root) const {
        int inSecretary = 0;
        for (auto [conversation, name] : {std::pair{&json.secretary, "secretary"},
                                          {&json.lawyer, "lawyer"},
                                          {&json.court, "court"},
                                          {&json.date, "date"}}) {
            for (size_t i = 0; i < conversation->dialog.size(); ++i) {
                if (conversation->dialog[i].text.find(kAdMarker) == std::string::npos) continue;
                const std::string at = root + "." + name + ".dialog[" + std::to_string(i) + "].text";
                if (!IsSpecial(location))
                    c.report.Problem(file, at, "the offer marker {ShowAd} belongs to special cases only");
                else if (conversation != &json.secretary)
                    c.report.Problem(file, at, "a special case makes its offer in the secretary's talk");
                else if (++inSecretary > 1)
                    c.report.Problem(file, at, "the offer marker {ShowAd} is already on an earlier line");
            }
        }
        // Markers in other conversations do not count here, so a special case whose only marker is
        // in the court talk gets two problems: the wrong place, and none with the secretary.
        if (IsSpecial(location) && inSecretary == 0)
            c.report.Problem(
                file, root + ".secretary.dialog",
                "a special case needs the offer marker {ShowAd} on one line of the secretary's talk");
    }

    // Stops early only when the file cannot be read or parsed. After that each check runs whatever
    // the ones before it found, so one pass lists as many problems as possible.
    void Run() const {
        auto text = c.Read(file);
        if (!text) return;
        ScenariosJson scenarios;
        if (!c.Try([&] { scenarios = ReadScenariosFile(*text, file); })) return;
        // Only the first scenario of the file is checked, which is why every place in the messages
        // starts at index 0.
        const ScenarioJson& json = scenarios.scenarios.front();
        const std::string root = "$.scenarios[0]";

        CheckClipNamesUnique(CaseClipUses(json), file, c.report);
        // The subpoena and conversation checks work on the game's own Scenario form, so the
        // content is copied over first. The animation, marker and evidence checks below read the
        // JSON form, whose layout their messages point into.
        Scenario s;
        CopyCaseContent(json, s);
        CheckSubpoena(s.SubpoenaButtons, s.declaredClips, file, c.report);
        CheckConversation(s.SecretaryDialog, file, root + ".secretary", c.report);
        CheckConversation(s.CourtDialog, file, root + ".court", c.report);
        // The lawyer's talk and the date are optional in a Scenario and are skipped when absent.
        if (s.LawyerDialog) CheckConversation(*s.LawyerDialog, file, root + ".lawyer", c.report);
        if (s.DateLevelDialog) CheckConversation(*s.DateLevelDialog, file, root + ".date", c.report);

        // `hasNames` tells a missing list from one that is present; a present list, whatever its
        // length, goes on to CheckEvidence.
        if (!json.evidence.hasNames) {
            c.report.Problem(file, root + ".evidence.names",
                             "the list is missing: the court needs the right and the wrong evidence");
        } else {
            CheckEvidence(json.evidence, file, c.report);
            // The pair is compared by ItemKey, so "Knife" and " knife" count as the same item. A
            // list of any other length is not compared here.
            const auto& names = json.evidence.names;
            if (names.size() == 2 && ItemKey(names[0]) == ItemKey(names[1]))
                c.report.Problem(file, root + ".evidence.names[1]",
                                 "the two evidence names are the same item");
        }

        AdMarkers(json, root);
        ConversationAnimations(json.secretary, root + ".secretary");
        ConversationAnimations(json.lawyer, root + ".lawyer");
        ConversationAnimations(json.court, root + ".court");
        ConversationAnimations(json.date, root + ".date");
        LineAnimations({json.attacker}, root + ".attacker");
        LineAnimations({json.defender}, root + ".defender");
        LineAnimations(json.evidenceReaction.win, root + ".evidenceReaction.win");
        LineAnimations(json.evidenceReaction.lose, root + ".evidenceReaction.lose");
        LineAnimations(json.punishmentReaction.win, root + ".punishmentReaction.win");
        LineAnimations(json.punishmentReaction.lose, root + ".punishmentReaction.lose");
        LineAnimations(json.witness.dialog, root + ".witness.dialog");
        LineAnimations(json.witness.lawyerDialog, root + ".witness.lawyerDialog");

        // Only a special location with a row in the table is compared, and the names must match
        // exactly, capitals and spaces included.
        if (IsSpecial(location) && table) {
            auto it = table->find(location);
            if (it != table->end() && it->second.fullName != json.criminal.fullName)
                c.report.Problem(file, root + ".criminal.fullName",
                                 "'" + json.criminal.fullName + "' differs from the full name '" +
                                     it->second.fullName + "' of " + std::string(kSpecialCasesFile));
        }
    }
};

}  // namespace

// Reads the special-case table and the animation names once and shares them among all the case
// files. If either cannot be read, the checks that need it are skipped and the rest still run.
void CheckCases(const Context& c) {
    std::optional<std::map<std::string, SpecialCaseInfo>> table;
    const std::string tableFile(kSpecialCasesFile);
    if (auto text = c.Read(tableFile))
        c.Try([&] { table = ReadSpecialCases(*text, tableFile, GroupHandler::RvLevelFunnel()); });
    const auto animations = ReadAnimationNames(c);

    // Both possible names of every location go in, whether or not the files exist, so the sweep at
    // the end notes only files that no location could claim.
    std::set<std::string> played;
    for (const std::string& location : CaseLocations()) {
        const std::string file = "scenarios/" + location + ".json";
        const std::string alternative = "scenarios/" + location + "_alt.json";
        played.insert(file);
        played.insert(alternative);
        // A missing main file earns a note, while a missing alternative passes in silence. An
        // alternative is checked under the same location, so the special-case rules apply to it
        // too.
        if (!c.data.Exists(file)) {
            c.report.Note(file, "", "no case for " + location + " yet: Play goes back to the lobby");
        } else {
            CaseCheck{c, file, location, animations, table ? &*table : nullptr}.Run();
        }
        if (c.data.Exists(alternative))
            CaseCheck{c, alternative, location, animations, table ? &*table : nullptr}.Run();
    }
    // With the error code passed in, a missing scenarios folder makes the loop empty instead of
    // throwing.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(c.data.DataDir() / "scenarios", ec)) {
        const std::string file = "scenarios/" + entry.path().filename().string();
        if (entry.path().extension() == ".json" && !played.count(file))
            c.report.Note(file, "", "no location plays this file");
    }
}

}  // namespace verdict::check_data
