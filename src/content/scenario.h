// Scenario: the case record of one case scene, built from the location's scenarios file and
// the assets placed in the scene; and the checks that keep broken content out of play.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    std::string criminalPhoto;    // sprite name
    std::vector<ClipRef> audios;  // every voice clip of the case; names unique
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

// Copies entry 0 into the record, in the order the case set-up uses.
void CopyCaseContent(const ScenarioJson& json, Scenario& scenario);

// audioDict from audios, then the clips of the date, lawyer, secretary and court conversations
// (lines, then green answers, then red answers). Duplicate clip names are a ContentError.
void BindVoiceClips(Scenario& scenario, std::string_view fileName);

// Binds every line and answer of one conversation from a clip map (empty names bind nothing).
void BindConversation(DialogEventC& dialog, const std::map<std::string, ClipRef, std::less<>>& clips);

// The limits play relies on: answer pairs and follow-up lines that exist, red subpoena phrases
// for every green one, subpoena clips that exist (when the case has any voices). Throws ContentError with
// the file and the JSON path of the first broken place.
void CheckCaseContent(const Scenario& scenario, std::string_view fileName);
void CheckConversation(const DialogEventC& dialog, std::string_view fileName, std::string_view where);
// The evidence and court phases need exactly two names (a present but empty list is allowed to
// reach them, and is reported there).
void CheckEvidence(const EvidenceC& evidence, std::string_view fileName);

}  // namespace verdict
