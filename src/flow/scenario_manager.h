// ScenarioManager: the hub of a case scene. It reads the location's case, builds the lookup
// maps the phases use, binds voice clips and owns the voice source (set-up and services), and
// sequences the phases by the saved phase index (the sequencer, scenario_manager_sequence.cpp).
//
// Sections: scene content · run-time state · set-up · services · sequencer · end reports
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/scenario.h"
#include "flow/case_ui_parts.h"
#include "flow/controller.h"
#include "platform/anim/animation_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/prefab.h"
#include "platform/ui/widgets.h"

namespace verdict {

class LevelTogglerUI;

class TalkingScript;

// Hands a freshly made (inactive) phase copy its data before it is activated.
using PhaseSetup = std::function<void(engine::GameObject& copy)>;

class ScenarioManager : public engine::Component {
public:
    static inline engine::Handle<ScenarioManager> _instance;

    // --- scene content ---
    std::string scenarioJsonFile;                     // text resource of the location's scenarios file
    std::string alternativeScenarioJsonFile;          // optional first-case variant
    engine::Handle<engine::AudioSource> audioSource;  // the one voice source of the scene
    // The voice clips of a scenarios file ("scenarios/s1_alt.json"), read once the file is
    // chosen; left empty, the clips the scene put into `scenario.audios` are used.
    std::function<std::vector<ClipRef>(const std::string& scenariosFile)> voiceClipsOf;
    std::vector<EvidenceItem> evidencesArray;      // the location's evidence items
    std::vector<std::string> evidenceImagesArray;  // evidence icons (sprite names)
    Scenario scenario;
    engine::PrefabRef subpoenaLevelObject, evidenceLevelObject, lawyerLevelObject, courtLevelObject;
    engine::Handle<TalkingScript> talkingScript;
    int levelAmount = 4;  // main phases 0..3
    engine::PrefabRef specialCaseUiTemplate;
    engine::Handle<engine::GameObject> customMadeCharacter;
    std::string customMadeCharacterPhoto;
    std::string characterName, characterJob;  // English, shown on the special-case offer
    engine::PrefabRef levelCompletedUITemplate;
    engine::Handle<engine::GameObject> tapToContinueButton;
    engine::Handle<engine::Text> tapToContinueText;
    engine::Handle<engine::AudioSource> currentCrowd;  // set by the court while it plays
    std::string costButton;                            // sprite of a priced answer button
    PriceStyle priceStyle;
    engine::Handle<LevelTogglerUI> levelTogglerUI;  // the developers' jump menu

    // --- run-time state ---
    std::map<std::string, engine::AnimationClipRef, std::less<>> animations;
    std::map<std::string, EvidenceItem, std::less<>> evidences;        // trimmed lower-case name
    std::map<std::string, std::string, std::less<>> evidenceImages;    // lower-case name -> sprite
    std::map<std::string, EvidenceItem, std::less<>> randomEvidences;  // decoys
    const Scenario* currentScenario = nullptr;                         // set once set-up has finished
    bool isAudioOn = false;
    bool specialCaseSelected = false;
    bool datingCaseSelected = false;
    engine::Handle<engine::GameObject> currentLevel, oldLevel;
    std::function<engine::Routine()> currentTapFunc;
    engine::Handle<engine::GameObject> specialCaseUiObject;
    engine::Handle<engine::GameObject> levelCompletedUI;
    engine::Handle<engine::GameObject> currentCostButton;
    std::string costButtonOldSprite;
    bool currentCrowdLevelDown = false;
    float audioSourceVolume = 0, currentCrowdVolume = 0;
    bool pauseGameMusicActivated = false;
    std::vector<int> rateUsLevels{1, 4, 8};

    // Set-ups of the phase templates, by phase kind; made by the scene builder with the
    // templates. A phase without a template or set-up is broken content.
    PhaseSetup subpoenaSetup, evidenceSetup, lawyerSetup, courtSetup;
    // The bonus phases' templates belong to the boot controller; their hand-over is set here.
    std::function<void(engine::GameObject& copy, const CriminalGroup& offenders,
                       const std::vector<engine::PrefabRef>& characters)>
        minorVerdictInit;
    std::function<void(engine::GameObject& copy, int smallDilemmaIndex)> dilemmaInit;
    std::function<void(engine::GameObject& copy, const DialogEventC& conversation)> dateSetup;

    // The location (the loaded case scene's name).
    const std::string& location() const { return location_; }

    // --- services ---
    // The voice rule of the talking and judging phases: a voice plays while the case scene's
    // sound is on and, in the shortened group, only with the voice-overs setting on.
    static bool VoicesAllowed();
    const Scenario& GetCurrentScenario() const { return *currentScenario; }
    std::string GetCurrentScenarioCriminalFullName() const;
    engine::AnimationClipRef GetAnimationClip(std::string_view name) const;
    engine::AnimationClipRef GetAnimationClip(std::string_view name, bool random) const;
    const EvidenceItem* GetEvidenceObject(std::string_view name) const;
    std::string GetEvidenceImage(std::string_view name) const;  // empty when none
    std::vector<std::string> GetNRandomEvidenceNames(int n, const std::vector<std::string>& notInList) const;
    void ShowInterstitialAd(std::function<void()> callback, const std::string& location);
    // The button's parts are its PricedButton's; without one only its height and sprite change.
    void SwitchButtonToCost(engine::GameObject& button, int cost);
    void SwitchBackToNormalButton();
    // The offer's parts are the SpecialCaseOffer on the template's root.
    void TriggerSpecialEventUI();
    void ShowRvForSpecialScenario();
    void ShowRvForDateLevel(const std::string& location, std::function<void()> onSuccessful);
    static bool BoolIntConversion(int a) { return a == 1; }
    static int BoolIntConversion(bool a) { return a ? 1 : 0; }
    void SpeedUp();
    void PauseGameMusicHandler(bool shouldPauseGameMusic);

    // --- sequencer ---
    void NextScenario();
    void NextLevel();
    void TransitionToNextLevel(const engine::PrefabRef& nextLevel, const PhaseSetup& beforeActivatingLevel,
                               std::function<void()> callback = {});
    void FinishUIs();
    void AfterAd();
    void SkipLevel();
    void ShowTapToContinue();
    void TappedToContinue();
    // Shows the level toggler (a developer control).
    void ToggleLevelMenu();

    // --- end reports ---
    void MissionFinished();
    void BonusMissionFinished();
    void SpecialMissionFinished();
    void DateLevelFinished(const std::string& character);
    void LevelFailed();
    void LevelSkipped(bool isScenario);

    // Broken content found while setting up or starting a phase: logged with the place, then
    // back to the lobby without writing progress.
    void ReportBrokenContent(const std::string& message);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LoadScenarios();
    void LoadResources();
    void LoadJson(const std::function<void()>& callback);
    void WarnAboutSilentClips() const;
    void ContinueToInterstitialAd();
    void EndOfCase();
    bool ActivatePhase(const engine::PrefabRef& phase, const PhaseSetup& setup, const char* what);
    PhaseSetup MinorVerdictSetup();
    void SetUpMinorVerdict(engine::GameObject& copy);
    bool SetUpDate();

    std::string location_;
    std::string scenarioFileUsed_;
    engine::Event<bool>::Token pauseMusicToken_ = 0;  // 0: not listening
    bool broken_ = false;
};

}  // namespace verdict
