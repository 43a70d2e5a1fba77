// Controller: the one long-lived game object. It survives every scene load and owns the
// start-up sequence, the choice of the next case location, scene loading behind the loading
// cover, and the game-wide content that outlives case scenes.
//
// Sections: scene content · run-time state · operations · start-up
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/records.h"
#include "flow/group_handler.h"
#include "platform/anim/animation_clip.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/prefab.h"
#include "platform/ui/widgets.h"

namespace verdict {

using CriminalGroup = std::array<CriminalC, 4>;

// A decoy evidence item: its look (built by the prefab) and its icon.
struct EvidenceItem {
    engine::PrefabRef prefab;  // prefab->name is the item's name
    std::string icon;          // sprite name
};

class Controller : public engine::Component {
public:
    static inline engine::Handle<Controller> controllerInstance;

    // --- scene content ---
    engine::Handle<engine::GameObject> loadingScreen;  // loading screen with the progress bar
    engine::Handle<engine::Slider> slider;             // 0..100
    engine::Handle<engine::Text> loadingPercentage;
    engine::Handle<engine::Image> transitionBg;  // the loading cover
    // "This case could not be opened", shown over the lobby after a case failed to open.
    engine::Handle<engine::GameObject> brokenCaseNotice;
    int normalScenarioAmount = 14;
    int specialScenarioAmount = 11;
    std::vector<engine::AnimationClipRef> animations;         // every character clip
    std::vector<EvidenceItem> randomEvidences;                // decoys
    std::vector<engine::PrefabRef> minorVerdictLevelObjects;  // minor offender characters
    std::vector<engine::PrefabRef> dateLevelObjects;          // date phases, parallel to the dates
    std::string dateLevelJsons = "dates/date_dialogs.json";   // text resource names
    std::string intenseDateLevelJsons;                        // optional replacement
    std::string verdictLevelJsons = "dates/minor_verdicts.json";
    std::vector<ClipRef> dateAudiosArray;
    std::vector<std::string> rvCasesPhotosList;  // sprite names, "ss1" first
    engine::PrefabRef minorVerdictLevelObject;
    engine::PrefabRef smallDilemmaLevel;

    // --- run-time state ---
    std::string currentSceneName;
    std::map<std::string, std::string> rvCasesPhotos;
    std::map<std::string, ClipRef, std::less<>> dateAudioClips;
    std::vector<DialogEventC> DateLevelDialogs;
    std::vector<CriminalGroup> VerdictLevelCriminals;
    LocationList DateLevelLocations;
    LocationList VerdictLevelLocations;
    SelectedRvPage SelectedRvList;
    bool specialCaseSelected = false;

    // --- operations ---
    // Chooses the next case location from the saved counters and the funnels, and loads it.
    void LoadScenario();
    // The location LoadScenario would load now (after the cycle reset and funnel rebuild it does).
    std::string ChooseScenario();
    void LoadScene(const std::string& sceneName);
    // Cover the screen (0.5 s), wait 0.5 s of real time, then callback.
    void OpenLoadingScreen(std::function<void()> callback);
    void CloseLoadingScreen(std::function<void()> callback = {});
    // A case could not be opened (its content is broken; the detail is in the log): back to the
    // lobby, where the player is told so.
    void ReturnToLobbyAfterBrokenCase();

    // Reads the date dialogs and minor-verdict groups (start-up step 2). Throws ContentError.
    void ReadDateDialogs();
    void ReadMinorVerdictCriminals();
    // Parses the two files the start-up reads, without keeping anything. Throws ContentError.
    void CheckStartUpContent() const;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine StartUp();
    engine::Routine SceneLoad(std::string sceneName);
    engine::Routine ProgressBar();
    engine::Routine OpenCover(std::function<void()> callback);
    void InitializeLevelFunnelStacks();
    void SetCover(float value, float duration);

    bool brokenCaseNoticePending_ = false;
};

}  // namespace verdict
