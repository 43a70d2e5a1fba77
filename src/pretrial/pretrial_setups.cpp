/*
 * Builds the two callbacks that fill a fresh phase copy with the current case. Each one reads the
 * scenario when it runs, not when it is made, checks the data, finds its level component in the
 * copy and passes the data to InitJsonData. Bad content or a missing component ends the hand-over
 * with a ContentError.
 */
#include "pretrial/pretrial_setups.h"

#include "common/group_flags.h"
#include "localization/localization_manager.h"
#include "platform/log/log.h"
#include "platform/store/errors.h"
#include "pretrial/evidence_level.h"
#include "pretrial/subpoena_level.h"
#include "pretrial/talk_with_sekreter.h"

namespace verdict {

namespace {

// Returns a reference, so callers need no null check; a missing component throws with its name in
// the message.
template <class T>
T& Require(engine::GameObject& copy, const char* what) {
    auto* component = copy.GetComponentInChildren<T>(true);
    if (!component) throw engine::ContentError(std::string("the phase template has no ") + what);
    return *component;
}

const Scenario& CurrentCase(const ScenarioManager& manager) {
    if (!manager.currentScenario) throw engine::ContentError("the case was not read before its phase");
    return *manager.currentScenario;
}

}  // namespace

PhaseSetup MakeSubpoenaSetup(ScenarioManager& manager) {
    // The manager is captured by reference and must outlive the returned set-up.
    return [&manager](engine::GameObject& copy) {
        const Scenario& scenario = CurrentCase(manager);
        Require<TalkWithSekreter>(copy, "TalkWithSekreter").dialogEvent = scenario.SecretaryDialog;

        // The custom photo needs both the group flag and a non-empty path; otherwise the case's
        // own photo is used.
        const std::string photo = GroupFlags::VipCustomCharacters && !manager.customMadeCharacterPhoto.empty()
                                      ? manager.customMadeCharacterPhoto
                                      : scenario.criminalPhoto;

        const auto& buttons = scenario.SubpoenaButtons;
        // The loop below runs over the green phrases and reads the red ones at the same index. Two
        // red for three green would read past the end, so that throws; with four red, the fourth
        // is ignored.
        if (buttons.redButton.size() < buttons.greenButton.size())
            throw engine::ContentError(
                manager.scenarioJsonFile +
                ": $.scenarios[0].subpoenaButtons.redButton: " + std::to_string(buttons.redButton.size()) +
                " red phrases for " + std::to_string(buttons.greenButton.size()) + " green ones");
        std::vector<std::string> greenTexts, redTexts;
        std::vector<ClipRef> greenClips, redClips;
        int greenFound = 0, redFound = 0;
        for (size_t i = 0; i < buttons.greenButton.size(); ++i) {
            greenTexts.push_back(buttons.greenButton[i].text);
            greenClips.push_back(scenario.Clip(buttons.greenButton[i].audioName));
            redTexts.push_back(buttons.redButton[i].text);
            redClips.push_back(scenario.Clip(buttons.redButton[i].audioName));
            // Missing clips do not stop the set-up; they only lower the counts written to the log.
            greenFound += greenClips.back() ? 1 : 0;
            redFound += redClips.back() ? 1 : 0;
        }
        engine::Log::Info("Subpoena clips: {} green, {} red", greenFound, redFound);

        const CriminalC& accused = scenario.CriminalData;
        // This text is localized here because InitJsonData shows it as it comes, while it
        // localizes the crime and the narrative itself.
        const std::string info = Localize("Name: ") + Localize(accused.name) + "\n" + Localize("Age: ") +
                                 std::to_string(accused.age) + "\n" + Localize("Sex: ") +
                                 Localize(accused.sex);
        Require<SubpoenaLevel>(copy, "SubpoenaLevel")
            .InitJsonData(std::move(greenTexts), std::move(redTexts), std::move(greenClips),
                          std::move(redClips), photo, info, accused.crime, accused.narrative);
    };
}

PhaseSetup MakeEvidenceSetup(ScenarioManager& manager) {
    return [&manager](engine::GameObject& copy) {
        const Scenario& scenario = CurrentCase(manager);
        // The record is optional, so its presence is tested before the two dereferences below.
        if (!scenario.Evidence)
            throw engine::ContentError(manager.scenarioJsonFile + ": the case has no evidence");
        CheckEvidence(*scenario.Evidence, manager.scenarioJsonFile);
        Require<EvidenceLevel>(copy, "EvidenceLevel").InitJsonData(*scenario.Evidence);
    };
}

}  // namespace verdict
