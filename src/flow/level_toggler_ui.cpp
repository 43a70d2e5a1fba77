/*
 * Switches the groups of a developer menu on and off in steps: a case list, then phase buttons,
 * then the load. A case click only remembers its one-based number; the phase click turns both
 * choices into zero-based stored values and then asks the controller to load, so the case must be
 * chosen first. The flag for the special list decides which keys that last step writes.
 */
#include "flow/level_toggler_ui.h"

#include "common/pref_keys.h"
#include "flow/controller.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/store/prefs.h"

namespace verdict {

using engine::SetActive;

void LevelTogglerUI::ShowUI() {
    SetActive(canvas, true);
    SetActive(scenarioButtonsParent, true);
    SetActive(specialScenarioButtonsParent, false);
    SetActive(levelButtonsParent, false);
    SetActive(minigameButton, false);
    specialScenarioSelected = false;
}

void LevelTogglerUI::SpecialScenariosButtonClicked() {
    SetActive(scenarioButtonsParent, false);
    SetActive(specialScenarioButtonsParent, true);
    specialScenarioSelected = true;
}

void LevelTogglerUI::ButtonClicked(int i) {
    if (i <= 0) {
        SetActive(scenarioButtonsParent, true);
        SetActive(specialScenarioButtonsParent, false);
        SetActive(levelButtonsParent, false);
        SetActive(minigameButton, false);
        specialScenarioSelected = false;
        SetActive(canvas, false);
        return;
    }
    scenarioIndex = i;
    SetActive(specialScenarioSelected ? specialScenarioButtonsParent : scenarioButtonsParent, false);
    SetActive(levelButtonsParent, true);
    SetActive(minigameButton, true);
}

void LevelTogglerUI::LevelButtonClicked(int i) {
    auto& store = engine::Prefs();
    levelIndex = i;
    // Phase button 1 stores 0, and the bonus-level button 0 stores -1.
    store.SetInt(prefs::kLevelIndex, i - 1);
    if (specialScenarioSelected) {
        store.SetInt(prefs::kShouldSpecialCaseAppear, 1);
        store.SetInt(prefs::kSpecialScenarioIndex, scenarioIndex - 1);
        specialScenarioSelected = false;
    } else {
        store.SetInt(prefs::kScenarioIndex, scenarioIndex - 1);
        store.SetInt(prefs::kShouldSpecialCaseAppear, 0);
        // With this at 0, CycleCounters::normalDone() equals the stored case index: choosing
        // normal case 3 stores 2, which reads as two normal cases done.
        store.SetInt(prefs::kTimesProposedVip, 0);
    }
    engine::Log::Info("Level toggler: case {} phase {}", scenarioIndex, i - 1);
    if (auto* controller = Controller::controllerInstance.get()) {
        controller->LoadScenario();
    } else {
        engine::Log::Warn("Level toggler: no boot controller to load the case");
    }
}

}  // namespace verdict
