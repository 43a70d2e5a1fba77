/*
 * Builds the function that gives a fresh court copy its case data. When called, it takes the
 * manager's current case, finds the CourtLevel, checks the evidence names, chooses the accused's
 * character and passes it all to InitJsonData. Its own checks throw before that call, so a refused
 * court gets no data.
 */
#include "courtroom/court_handover.h"

#include "common/group_flags.h"
#include "courtroom/court_level.h"
#include "platform/store/errors.h"

namespace verdict {

PhaseSetup MakeCourtSetup(ScenarioManager& manager) {
    // Holds the manager by reference, so the manager must outlive the returned function. The case
    // is looked up at each call, not when the function is made.
    return [&manager](engine::GameObject& copy) {
        if (!manager.currentScenario)
            throw engine::ContentError("the case was not read before its court phase");
        const Scenario& scenario = *manager.currentScenario;
        auto* court = copy.GetComponentInChildren<CourtLevel>(true);
        if (!court) throw engine::ContentError("the court phase template has no CourtLevel");
        if (scenario.Evidence) CheckEvidence(*scenario.Evidence, manager.scenarioJsonFile);
        engine::GameObject* accused = scenario.criminal.get();
        if (GroupFlags::VipCustomCharacters && manager.customMadeCharacter)
            accused = manager.customMadeCharacter.get();
        court->InitJsonData(scenario.CourtDialog, scenario.Evidence, scenario.Attacker, scenario.Defender,
                            scenario.AfterEvidenceDialog, scenario.AfterPunishmentDialog, scenario.audioDict,
                            scenario.witnessDialog, accused, scenario.witness.get(), scenario.lawyer.get(),
                            scenario.attacker.get());
    };
}

}  // namespace verdict
