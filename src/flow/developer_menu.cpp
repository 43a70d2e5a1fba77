/*
 * Toggles a menu with F12 and leads from it to the level toggler, the case board scene or a
 * progress map. Each of these entries closes the menu first. The map is created on opening and
 * destroyed on closing, and the saved phase is held in a member between the two.
 */
#include "flow/developer_menu.h"

#include "common/pref_keys.h"
#include "flow/controller.h"
#include "flow/level_toggler_ui.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/store/prefs.h"

namespace verdict {

void DeveloperMenu::Awake() {
    if (auto* button = openButton.get()) button->SetActive(buttonShown);
}

void DeveloperMenu::Update() {
    auto* input = engine::Input::current;
    if (!input || !input->KeyDown(engine::Key::F12)) return;
    if (auto* m = menu.get(); m && m->activeSelf()) {
        Close();
    } else {
        Open();
    }
}

void DeveloperMenu::Open() {
    if (auto* m = menu.get()) m->SetActive(true);
}

void DeveloperMenu::Close() {
    if (auto* m = menu.get()) m->SetActive(false);
}

void DeveloperMenu::OpenLevelToggler() {
    Close();
    if (auto* toggler = levelToggler.get()) toggler->ShowUI();
}

void DeveloperMenu::OpenCaseBoard() {
    Close();
    if (auto* controller = Controller::controllerInstance.get()) {
        controller->LoadScene(kCaseBoardScene);
    } else {
        engine::Log::Warn("Developer menu: no boot controller to open the case board");
    }
}

void DeveloperMenu::OpenProgressMap() {
    Close();
    // Opening again while a map lives would overwrite the remembered phase with the one the map
    // has reset.
    if (progressMap_ || !progressMapTemplate) return;
    // The phase has to be read before the map exists, because the map resets it on starting.
    levelIndexBeforeMap_ = engine::Prefs().GetInt(prefs::kLevelIndex);
    progressMap_ = engine::Instantiate(*progressMapTemplate, screenParent.get());
}

void DeveloperMenu::CloseProgressMap() {
    // Without a live map nothing is written back, so a stray close cannot replace the saved phase
    // with an old value.
    if (auto* map = progressMap_.get()) {
        engine::Destroy(map);
        engine::Prefs().SetInt(prefs::kLevelIndex, levelIndexBeforeMap_);
    }
    progressMap_ = nullptr;
}

}  // namespace verdict
