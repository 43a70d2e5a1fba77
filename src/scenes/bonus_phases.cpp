/*
 * Fills the catalog's bonus entry with phase prefabs, offender templates and the two functions
 * that later set up a phase copy with its case data.
 */
#include "scenes/bonus_phases.h"

#include "bonus/dilemma_level.h"
#include "bonus/minor_verdict_level.h"
#include "scenes/bonus_people.h"
#include "scenes/bonus_tuning.h"
#include "scenes/dilemma_prefab.h"
#include "scenes/game_content.h"
#include "scenes/minor_verdict_prefab.h"
#include "scenes/phase_catalog.h"

namespace verdict {

void RegisterBonusPhases() {
    // Read first because the prefabs and the number of offender looks depend on it; a broken
    // tuning file throws before the catalog is touched.
    const BonusTuning tuning = ReadBonusTuning();
    BonusPhases& bonus = PhaseCatalog::bonus;
    bonus.minorVerdict = MakeMinorVerdictPhasePrefab(tuning.minorVerdict, LoadVoiceClips("minor_verdicts"));
    bonus.offenders = MakeOffenderPrefabs(tuning.minorVerdict.offenderLooks);
    bonus.smallDilemma = MakeDilemmaPhasePrefab(tuning.dilemma, ReadDilemmaLevels());
    bonus.minorVerdictInit = [](engine::GameObject& copy, const CriminalGroup& offenders,
                                const std::vector<engine::PrefabRef>& characters) {
        // Offenders are copied into the level's own list; a copy without the level component is
        // left as it is.
        if (auto* level = copy.GetComponent<MinorVerdictLevel>())
            level->InitJsonData({offenders.begin(), offenders.end()}, characters);
    };
    bonus.dilemmaInit = [](engine::GameObject& copy, int smallDilemmaIndex) {
        if (auto* level = copy.GetComponent<DilemmaLevel>()) level->PrepareLevel(smallDilemmaIndex);
    };
}

}  // namespace verdict
