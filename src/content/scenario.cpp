/*
 * Turns a scenarios file into the Scenario record and checks it. ReadScenariosFile parses the
 * text, CopyCaseContent copies one case into the record, BindVoiceClips maps names to clips and
 * points the conversation lines at them, and CheckCaseContent decides what refuses the case and
 * what only warns. Binding has to follow copying, since a copy replaces the conversations together
 * with the clips bound in them. Checks that are handed a ContentReport only add to it, so the
 * caller chooses between throwing and logging.
 */
#include "content/scenario.h"

#include <set>

#include "content/case_clips.h"
#include "platform/audio/audio_clip.h"
#include "platform/store/errors.h"

namespace verdict {

namespace {

[[noreturn]] void Broken(std::string_view fileName, std::string_view where, const std::string& what) {
    throw engine::ContentError(std::string(fileName) + ": " + std::string(where) + ": " + what);
}

// Clears the handle first, so binding again leaves no old clip behind when the name is empty or
// not in the map. An unknown name is no error here; the line just has no clip.
void Bind(ClipRef& out, const std::string& name, const std::map<std::string, ClipRef, std::less<>>& clips) {
    out = nullptr;
    if (name.empty()) return;
    if (auto it = clips.find(name); it != clips.end()) out = it->second;
}

}  // namespace

ClipRef Scenario::Clip(std::string_view name) const {
    auto it = audioDict.find(name);
    return it == audioDict.end() ? nullptr : it->second;
}

ScenariosJson ReadScenariosFile(std::string_view text, std::string_view fileName) {
    auto file = engine::ParseJsonAs<ScenariosJson>(text, fileName);
    if (file.scenarios.empty()) Broken(fileName, "$.scenarios", "the file holds no case");
    return file;
}

void CopyCaseContent(const ScenarioJson& json, Scenario& s) {
    s.CourtDialog = json.court;
    s.SecretaryDialog = json.secretary;
    s.SubpoenaButtons = json.subpoenaButtons;
    s.CriminalData = json.criminal;
    s.Attacker = json.attacker;
    s.Defender = json.defender;
    s.AfterEvidenceDialog = json.evidenceReaction;
    s.AfterPunishmentDialog = json.punishmentReaction;
    s.witnessDialog = json.witness;
    s.MinorVerdictData = json.minorVerdict;
    // Presence moves from the flag into the optional, so later code tests only the optional. A
    // list that is present but empty still gives a value.
    s.DateLevelDialog = json.date.hasDialog ? std::optional(json.date) : std::nullopt;
    s.Evidence = json.evidence.hasNames ? std::optional(json.evidence) : std::nullopt;
    s.LawyerDialog = json.lawyer.hasDialog ? std::optional(json.lawyer) : std::nullopt;
    s.declaredClips = DeclaredClipNames(json);
}

void BindConversation(DialogEventC& d, const std::map<std::string, ClipRef, std::less<>>& clips) {
    for (auto& line : d.dialog) Bind(line.audio, line.audioName, clips);
    for (auto& b : d.greenButton) Bind(b.audio, b.audioName, clips);
    for (auto& b : d.redButton) Bind(b.audio, b.audioName, clips);
}

void BindVoiceClips(Scenario& s, std::string_view fileName) {
    s.audioDict.clear();
    for (const auto& clip : s.audios) {
        if (!clip) continue;
        // emplace keeps the first clip and reports false for a second one of the same name.
        // Without the throw, the order of `audios` would decide which recording a line gets.
        if (!s.audioDict.emplace(clip->name(), clip).second)
            Broken(fileName, "voice clips", "two clips are named '" + clip->name() + "'");
    }
    if (s.DateLevelDialog) BindConversation(*s.DateLevelDialog, s.audioDict);
    if (s.LawyerDialog) BindConversation(*s.LawyerDialog, s.audioDict);
    BindConversation(s.SecretaryDialog, s.audioDict);
    BindConversation(s.CourtDialog, s.audioDict);
}

void CheckConversation(const DialogEventC& d, std::string_view fileName, std::string_view where,
                       ContentReport& report) {
    const std::string base(where), file(fileName);
    const int lines = int(d.dialog.size());
    // A pair needs both colours, so the shorter list sets the count: 3 green and 2 red answers
    // make 2 pairs, and of the codes from 0 up only 0 and 1 pass.
    const int pairs = int(std::min(d.greenButton.size(), d.redButton.size()));
    for (int i = 0; i < lines; ++i) {
        const int code = d.dialog[size_t(i)].locButton;
        const std::string at = base + ".dialog[" + std::to_string(i) + "].locButton";
        if (code >= pairs)
            report.Problem(file, at,
                           "answer pair " + std::to_string(code) + " does not exist (" +
                               std::to_string(pairs) + " pairs)");
        if (code < 0 && code != -99 && -code >= lines)
            report.Problem(
                file, at,
                "line " + std::to_string(-code) + " does not exist (" + std::to_string(lines) + " lines)");
    }
    auto checkButtons = [&](const std::vector<ButtonC>& buttons, const char* name) {
        // Only the upper end is tested, because a negative locDialog is valid and ends the
        // conversation.
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i].locDialog >= lines)
                report.Problem(file, base + "." + name + "[" + std::to_string(i) + "].locDialog",
                               "line " + std::to_string(buttons[i].locDialog) + " does not exist (" +
                                   std::to_string(lines) + " lines)");
    };
    checkButtons(d.greenButton, "greenButton");
    checkButtons(d.redButton, "redButton");
}

void CheckSubpoena(const SubpoenaButtonsC& buttons, const std::vector<std::string>& declaredClips,
                   std::string_view fileName, ContentReport& report) {
    const std::string root = "$.scenarios[0].subpoenaButtons", file(fileName);
    const auto& green = buttons.greenButton;
    const auto& red = buttons.redButton;
    if (red.size() < green.size())
        report.Problem(
            file, root + ".redButton",
            std::to_string(red.size()) + " red phrases for " + std::to_string(green.size()) + " green ones");
    const std::set<std::string> declared(declaredClips.begin(), declaredClips.end());
    auto checkClips = [&](const std::vector<SubpoenaButtonC>& phrases, const char* name) {
        // The green count bounds both colours: with 2 green and 3 red phrases the third red one is
        // not checked. Missing red phrases were already reported above by their number.
        for (size_t i = 0; i < green.size() && i < phrases.size(); ++i) {
            const std::string at = root + "." + name + "[" + std::to_string(i) + "].audioName";
            if (phrases[i].audioName.empty())
                report.Problem(file, at, "a subpoena phrase must name its voice clip");
            else if (!declared.count(phrases[i].audioName))
                report.Problem(file, at, "no voice clip named '" + phrases[i].audioName + "'");
        }
    };
    checkClips(green, "greenButton");
    checkClips(red, "redButton");
}

void CheckEvidence(const EvidenceC& evidence, std::string_view fileName, ContentReport& report) {
    if (evidence.names.size() != 2)
        report.Problem(
            std::string(fileName), "$.scenarios[0].evidence.names",
            "a case holds exactly two evidence names, found " + std::to_string(evidence.names.size()));
}

// For callers that must stop on a bad list, such as the court set-up: the same check on a report
// of its own.
void CheckEvidence(const EvidenceC& evidence, std::string_view fileName) {
    ContentReport report;
    CheckEvidence(evidence, fileName, report);
    report.ThrowFirstProblem();
}

// Two reports keep the outcomes apart: a subpoena problem throws before any conversation is looked
// at, while problems from all the conversations present are gathered and logged. Evidence is not
// checked here; MakeCourtSetup does that when the court phase is set up.
void CheckCaseContent(const Scenario& s, std::string_view fileName) {
    ContentReport subpoena;
    CheckSubpoena(s.SubpoenaButtons, s.declaredClips, fileName, subpoena);
    subpoena.ThrowFirstProblem();

    const std::string root = "$.scenarios[0]";
    ContentReport conversations;
    CheckConversation(s.SecretaryDialog, fileName, root + ".secretary", conversations);
    CheckConversation(s.CourtDialog, fileName, root + ".court", conversations);
    if (s.LawyerDialog) CheckConversation(*s.LawyerDialog, fileName, root + ".lawyer", conversations);
    if (s.DateLevelDialog) CheckConversation(*s.DateLevelDialog, fileName, root + ".date", conversations);
    conversations.LogAsWarnings();
}

}  // namespace verdict
