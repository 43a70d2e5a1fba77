#include "flow/level_toggler_ui.h"

#include "common/pref_keys.h"
#include "flow/controller.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/store/prefs.h"

namespace verdict {

namespace {

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (auto* go = object.get()) go->SetActive(shown);
}

}  // namespace

void LevelTogglerUI::ShowUI() {
    Show(canvas, true);
    Show(scenarioButtonsParent, true);
    Show(specialScenarioButtonsParent, false);
    Show(levelButtonsParent, false);
    Show(minigameButton, false);
    specialScenarioSelected = false;
}

void LevelTogglerUI::SpecialScenariosButtonClicked() {
    Show(scenarioButtonsParent, false);
    Show(specialScenarioButtonsParent, true);
    specialScenarioSelected = true;
}

void LevelTogglerUI::ButtonClicked(int i) {
    if (i <= 0) {
        Show(scenarioButtonsParent, true);
        Show(specialScenarioButtonsParent, false);
        Show(levelButtonsParent, false);
        Show(minigameButton, false);
        specialScenarioSelected = false;
        Show(canvas, false);
        return;
    }
    scenarioIndex = i;
    Show(specialScenarioSelected ? specialScenarioButtonsParent : scenarioButtonsParent, false);
    Show(levelButtonsParent, true);
    Show(minigameButton, true);
}

void LevelTogglerUI::LevelButtonClicked(int i) {
    auto& store = engine::Prefs();
    levelIndex = i;
    store.SetInt(prefs::kLevelIndex, i - 1);
    if (specialScenarioSelected) {
        store.SetInt(prefs::kShouldSpecialCaseAppear, 1);
        store.SetInt(prefs::kSpecialScenarioIndex, scenarioIndex - 1);
        specialScenarioSelected = false;
    } else {
        store.SetInt(prefs::kScenarioIndex, scenarioIndex - 1);
        store.SetInt(prefs::kShouldSpecialCaseAppear, 0);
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
