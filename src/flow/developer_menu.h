// DeveloperMenu: the way QA and the developers reach any place of the game quickly: the level
// toggler (any case, any phase), the case board (any location directly) and the progress map.
// It is never in a player's path: F12 in the window opens it, and with --developer a small
// "DEV" button shows in the top bar of the lobby and every case scene (the driver taps that).
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/prefab.h"

namespace verdict {

class LevelTogglerUI;

class DeveloperMenu : public engine::Component {
public:
    static constexpr const char* kCaseBoardScene = "caseboard";
    static inline bool buttonShown = false;  // set from the command line

    // --- scene content ---
    engine::Handle<engine::GameObject> openButton;
    engine::Handle<engine::GameObject> menu;
    engine::Handle<LevelTogglerUI> levelToggler;
    engine::PrefabRef progressMapTemplate;  // a fresh map each time it opens
    engine::Handle<engine::Transform> screenParent;

    void Open();
    void Close();
    void OpenLevelToggler();
    void OpenCaseBoard();
    void OpenProgressMap();
    // The map resets "levelIndex" when it starts; closing it puts back the phase it found.
    void CloseProgressMap();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Handle<engine::GameObject> progressMap_;
    int levelIndexBeforeMap_ = 0;
};

}  // namespace verdict
