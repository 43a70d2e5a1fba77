// LevelTogglerUI: the developers' menu that jumps to any case and phase. It writes the progress
// keys and asks the boot controller for the case, so the controller's own rule still decides
// whether a chosen special case can come now.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace verdict {

class LevelTogglerUI : public engine::Component {
public:
    // --- scene content ---
    engine::Handle<engine::GameObject> scenarioButtonsParent;         // normal cases
    engine::Handle<engine::GameObject> specialScenarioButtonsParent;  // special cases
    engine::Handle<engine::GameObject> levelButtonsParent;            // phases
    engine::Handle<engine::GameObject> canvas;                        // the whole menu
    engine::Handle<engine::GameObject> minigameButton;  // shown with the phases: the pre-case bonus level

    // --- state ---
    int scenarioIndex = 0;  // one-based case chosen
    int levelIndex = 0;     // one-based phase button chosen
    bool specialScenarioSelected = false;

    void ShowUI();
    void SpecialScenariosButtonClicked();
    // Case button i (from 1); 0 or less is the back button.
    void ButtonClicked(int i);
    // Phase button i (from 1: the subpoena); 0 is the pre-case bonus level.
    void LevelButtonClicked(int i);
};

}  // namespace verdict
