// Scenario: the case record of one case scene, built from the location's scenarios file and
// the assets placed in the scene; and the checks that keep broken content out of play.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_report.h"
#include "content/records.h"
#include "platform/core/game_object.h"
#include "platform/core/handle.h"

namespace verdict {

struct Scenario {
    // Scene assets.
    engine::Handle<engine::GameObject> dateLevel;  // carried, never used
    engine::Handle<engine::GameObject> criminal;   // the accused's character in court
    engine::Handle<engine::GameObject> lawyer;
    engine::Handle<engine::GameObject> witness;
    engine::Handle<engine::GameObject> attacker;
    std::string criminalPhoto;               // sprite name
    std::vector<ClipRef> audios;             // the voice clips whose files could be read; names unique
    std::vector<std::string> declaredClips;  // every clip name the case file uses (set with the content)
    std::map<std::string, ClipRef, std::less<>> audioDict;

    // From the scenarios file.
    DialogEventC CourtDialog;
    std::optional<DialogEventC> LawyerDialog;  // absent without a "dialog" list
    DialogEventC SecretaryDialog;
    std::optional<DialogEventC> DateLevelDialog;  // absent without a "dialog" list
    std::optional<EvidenceC> Evidence;            // absent without a "names" list
    SubpoenaButtonsC SubpoenaButtons;
    CriminalC CriminalData;
    std::vector<CriminalC> MinorVerdictData;  // never used
    SmallDialogC Attacker, Defender;
    SmallDialogChoiceC AfterEvidenceDialog, AfterPunishmentDialog;
    WitnessC witnessDialog;

    ClipRef Clip(std::string_view name) const;  // none when missing
};

// Parses a scenarios file; a file without any case is a ContentError.
ScenariosJson ReadScenariosFile(std::string_view text, std::string_view fileName);

// Copies entry 0 into the record, in the order the case set-up uses, with the clip names it
// declares.
void CopyCaseContent(const ScenarioJson& json, Scenario& scenario);

// audioDict from audios, then the clips of the date, lawyer, secretary and court conversations
// (lines, then green answers, then red answers). Duplicate clip names are a ContentError.
void BindVoiceClips(Scenario& scenario, std::string_view fileName);

// Binds every line and answer of one conversation from a clip map (empty names bind nothing).
void BindConversation(DialogEventC& dialog, const std::map<std::string, ClipRef, std::less<>>& clips);

// The limits play relies on, each broken place reported with the file and its JSON path:
// follow-up lines and answer pairs that exist (a conversation's own indices)...
void CheckConversation(const DialogEventC& dialog, std::string_view fileName, std::string_view where,
                       ContentReport& report);
// ...a red subpoena phrase for every green one, and every phrase's clip among the declared ones...
void CheckSubpoena(const SubpoenaButtonsC& buttons, const std::vector<std::string>& declaredClips,
                   std::string_view fileName, ContentReport& report);
// ...and exactly two evidence names (a present but empty list reaches the evidence phase).
void CheckEvidence(const EvidenceC& evidence, std::string_view fileName, ContentReport& report);
void CheckEvidence(const EvidenceC& evidence, std::string_view fileName);  // throws ContentError

// At set-up: a broken subpoena refuses the case (ContentError); conversation indices outside
// their lists only warn, since the dialogue runner plays them safely.
void CheckCaseContent(const Scenario& scenario, std::string_view fileName);

}  // namespace verdict
