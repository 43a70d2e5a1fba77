// ScenarioManager, the phase sequencer: which phase comes next, activating it behind the
// loading cover, the end reports, the level-completed screen, failing and skipping.
#include <algorithm>

#include "analytics/events.h"
#include "common/pref_keys.h"
#include "flow/group_handler.h"
#include "flow/level_toggler_ui.h"
#include "flow/pref_helpers.h"
#include "flow/scenario_manager.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/store/errors.h"
#include "platform/store/prefs.h"
#include "ui/general_ui.h"

namespace verdict {

using engine::Log;

namespace {

engine::PrefStore& Store() {
    return engine::Prefs();
}

// Gives the place of the location in the list, or -1. A list that is not set counts like a list
// without the location, so callers need only test for a negative result. With duplicates the first
// place is returned.
int IndexOf(const LocationList& list, const std::string& location) {
    if (!list) return -1;
    auto it = std::find(list->begin(), list->end(), location);
    return it == list->end() ? -1 : int(it - list->begin());
}

void AdvanceLevelIndex() {
    prefs::Increment(Store(), prefs::kLevelIndex, -1);
}

}  // namespace

// Chooses where the case enters the sequence, then starts it. A case at the subpoena (index 0) is
// moved back to -1 when a bonus phase opens cases and kPlayedStartLevel is 0. Once that flag is
// set, a case entered again at index 0 stays there instead of repeating the bonus. EndOfCase and
// LevelSkipped reset the flag for the next case.
void ScenarioManager::NextScenario() {
    if ((GroupHandler::StartJusticeLevel || GroupHandler::NewLevelSmallDilemma) &&
        Store().GetInt(prefs::kLevelIndex) == 0 && Store().GetInt(prefs::kPlayedStartLevel) == 0) {
        Log::Info("Should start with bonus level");
        Store().SetInt(prefs::kLevelIndex, -1);
    }
    NextLevel();
}

// Common gate of the phases: a missing template or an empty set-up is reported here, because
// TransitionToNextLevel dereferences the template and calls the set-up unchecked. True means only
// that the hand-over was started; a ContentError thrown by the set-up is reported further down and
// still gives true.
bool ScenarioManager::ActivatePhase(const engine::PrefabRef& phase, const PhaseSetup& setup,
                                    const char* what) {
    if (!phase || !setup) {
        ReportBrokenContent(std::string("the ") + what + " phase of " + location_ +
                            " is not part of this build yet");
        return false;
    }
    TransitionToNextLevel(phase, setup);
    return true;
}

// Reads the saved phase index and starts the phase that belongs to it. It does not advance the
// index: whoever ends a phase does that first. A phase that does not apply here advances the index
// and calls this method again, so one call may pass several indices before a phase starts or the
// case ends.
void ScenarioManager::NextLevel() {
    if (broken_) return;
    // Both belong to the phase just left. SetUpDate sets datingCaseSelected again if the next
    // phase is a date; a stale value would hold back the rating popup after other phases.
    datingCaseSelected = false;
    currentCrowd.Reset();
    auto* controller = Controller::controllerInstance.get();
    const int index = Store().GetInt(prefs::kLevelIndex);
    const bool faster = GroupHandler::FasterGameplayByRemovals;
    auto skip = [this] {
        AdvanceLevelIndex();
        NextLevel();
    };

    switch (index) {
        case -1: {
            bool verdictHere = IndexOf(GroupHandler::VerdictLevelLocations, location_) >= 0;
            // StartJusticeLevel decides on which side of the case the minor verdict sits: here
            // before the subpoena, or at index 4 after the court. The two tests are opposites, so
            // a location does not get it twice in one case.
            if (GroupHandler::StartJusticeLevel && verdictHere && index < levelAmount + 1) {
                if (controller)
                    ActivatePhase(controller->minorVerdictLevelObject, MinorVerdictSetup(), "minor-verdict");
                return;
            }
            if (!Store().HasKey(prefs::kSmallDilemmaIndex)) Store().SetInt(prefs::kSmallDilemmaIndex, 0);
            // The counter must be below 3, so counts 0, 1 and 2 still get a dilemma and a count of
            // 3 goes on to the subpoena. A special case gets none.
            if (GroupHandler::NewLevelSmallDilemma && controller && !controller->specialCaseSelected &&
                prefs::Count(Store(), prefs::kSmallDilemmaIndex) < 3) {
                // Left empty when dilemmaInit is not set, which makes ActivatePhase report the
                // phase instead of showing one without data.
                PhaseSetup setup;
                if (dilemmaInit)
                    setup = [this](engine::GameObject& copy) {
                        dilemmaInit(copy, prefs::Count(Store(), prefs::kSmallDilemmaIndex));
                    };
                ActivatePhase(controller->smallDilemmaLevel, setup, "small-dilemma");
                return;
            }
            skip();
            return;
        }
        case 0:
            ActivatePhase(subpoenaLevelObject, subpoenaSetup, "subpoena");
            return;
        case 1: {
            // The evidence phase needs a scenario with evidence and, in the faster group, a
            // location that keeps phase 1. Otherwise the index goes from 1 to 2 and the lawyer
            // phase is tried at once.
            bool keep = currentScenario && currentScenario->Evidence &&
                        (!faster || GroupHandler::LocationKeepsPhase(location_, 1));
            if (keep) {
                ActivatePhase(evidenceLevelObject, evidenceSetup, "evidence");
            } else {
                skip();
            }
            return;
        }
        case 2:
            if (!faster || GroupHandler::LocationKeepsPhase(location_, 2)) {
                ActivatePhase(lawyerLevelObject, lawyerSetup, "lawyer");
            } else {
                skip();
            }
            return;
        case 3:
            ActivatePhase(courtLevelObject, courtSetup, "court");
            return;
        case 4: {
            bool dateHere =
                GroupHandler::DateAfterEachCase || IndexOf(GroupHandler::DateLevelLocations, location_) >= 0;
            // The date is tested before the minor verdict, so a location that qualifies for both
            // plays the date; the next index is 5, which ends the case. With levelAmount 4 the
            // limit is 4 < 5 and bonus phases are allowed; with levelAmount 3 it is 4 < 4 and the
            // case ends here.
            if (dateHere && index < levelAmount + 1 && !faster) {
                // The result is not needed: when no date is left, SetUpDate has already advanced
                // the index and called NextLevel itself.
                SetUpDate();
                return;
            }
            bool verdictHere = IndexOf(GroupHandler::VerdictLevelLocations, location_) >= 0;
            if (!GroupHandler::StartJusticeLevel && verdictHere && index < levelAmount + 1) {
                if (controller)
                    ActivatePhase(controller->minorVerdictLevelObject, MinorVerdictSetup(), "minor-verdict");
                return;
            }
            EndOfCase();
            return;
        }
        case 5:
            if (index < levelAmount) return;  // the sequence stops (only with a scene of more phases)
            EndOfCase();
            return;
        default:
            // Only a damaged store or the level toggler gets here. Doing nothing would leave the
            // cover up for ever, so the case starts again at the subpoena.
            Log::Warn("Phase index {} is outside -1 ... 5; the case starts again at the subpoena", index);
            Store().SetInt(prefs::kLevelIndex, 0);
            NextLevel();
            return;
    }
}

// Wraps the set-up so that its content checks run inside TransitionToNextLevel, where a
// ContentError is caught. Without minorVerdictInit the empty result makes ActivatePhase report the
// phase.
PhaseSetup ScenarioManager::MinorVerdictSetup() {
    if (!minorVerdictInit) return {};
    return [this](engine::GameObject& copy) { SetUpMinorVerdict(copy); };
}

// Gives the copy its offenders and four characters drawn at random. It throws ContentError on
// content that does not fit, so it must run as a PhaseSetup, under the catch in
// TransitionToNextLevel.
void ScenarioManager::SetUpMinorVerdict(engine::GameObject& copy) {
    auto* controller = Controller::controllerInstance.get();
    // The location's place in VerdictLevelLocations is also the index into VerdictLevelCriminals,
    // so both lists must keep the same order. The third location, for example, takes group 2.
    int k = IndexOf(GroupHandler::VerdictLevelLocations, location_);
    if (!controller || k < 0 || size_t(k) >= controller->VerdictLevelCriminals.size())
        throw engine::ContentError(
            (controller ? controller->verdictLevelJsons : std::string("minor verdicts")) +
            ": no group of four offenders for minor-verdict location " + location_);
    // With fewer than four templates, the resize below would fill up with empty references.
    if (controller->minorVerdictLevelObjects.size() < 4)
        throw engine::ContentError(
            "minor-verdict characters: " + std::to_string(controller->minorVerdictLevelObjects.size()) +
            " templates, at least 4 are needed");
    // A copy is shuffled, so the controller's list keeps its order. Cutting the shuffled copy to
    // four gives a random choice without using an entry twice: of six templates, two are left out.
    auto characters = controller->minorVerdictLevelObjects;
    engine::Random::current->Shuffle(characters);
    characters.resize(4);
    minorVerdictInit(copy, controller->VerdictLevelCriminals[size_t(k)], characters);
}

// Picks the date, binds its voice clips and starts its phase. The date number comes from the saved
// count of dates when one follows each case, otherwise from the location's place in the list.
// False means that no date was started; where the dates or their content run out, the case has by
// then already moved on.
bool ScenarioManager::SetUpDate() {
    auto* controller = Controller::controllerInstance.get();
    if (!controller) return false;
    int d;
    if (GroupHandler::DateAfterEachCase) {
        if (!Store().HasKey(prefs::kDateLevelIndex)) Store().SetInt(prefs::kDateLevelIndex, 0);
        const int played = prefs::Count(Store(), prefs::kDateLevelIndex);
        // With three locations listed, counts 0 to 2 pick a date; a count of 3 moves the index on,
        // and the case continues without one.
        if (!GroupHandler::DateLevelLocations || played >= int(GroupHandler::DateLevelLocations->size())) {
            AdvanceLevelIndex();
            NextLevel();
            return false;
        }
        d = played;
    } else {
        d = IndexOf(GroupHandler::DateLevelLocations, location_);
    }
    // One number indexes both the conversations and the date phases, so it has to fit both lists.
    if (d < 0 || size_t(d) >= controller->DateLevelDialogs.size() ||
        size_t(d) >= controller->dateLevelObjects.size()) {
        // A date past the content's list: the case goes on as where no date is left, instead of
        // sending the player back to the lobby at this phase for ever.
        Log::Warn(
            "Date {} has no conversation or no phase ({} conversations, {} date phases); the case goes on "
            "without it",
            d + 1, controller->DateLevelDialogs.size(), controller->dateLevelObjects.size());
        AdvanceLevelIndex();
        NextLevel();
        return false;
    }
    // Set only after the checks above, so a date that is passed over does not count as one.
    // ContinueToInterstitialAd reads it to leave out the rating popup.
    datingCaseSelected = true;
    // A reference, not a copy: the set-up below receives a pointer to this element, which stays
    // valid after this method returns as long as the controller's list is not changed in size.
    DialogEventC& dialog = controller->DateLevelDialogs[size_t(d)];
    BindConversation(dialog, controller->dateAudioClips);
    const DialogEventC* conversation = &dialog;
    ActivatePhase(controller->dateLevelObjects[size_t(d)],
                  dateSetup ? PhaseSetup([this, conversation](engine::GameObject& copy) {
                      dateSetup(copy, *conversation);
                  })
                            : PhaseSetup{},
                  "date");
    return true;
}

// Makes the phase copy inactive, fills it, and only then lets it be activated, so its components
// do not start without their data. The template and the set-up must not be empty. If the set-up
// throws ContentError, the copy is destroyed, the error is reported, and neither the activation
// nor the callback runs.
void ScenarioManager::TransitionToNextLevel(const engine::PrefabRef& nextLevel,
                                            const PhaseSetup& beforeActivatingLevel,
                                            std::function<void()> callback) {
    auto* copy = engine::Instantiate(*nextLevel, &transform(), false);
    currentLevel = copy;
    try {
        beforeActivatingLevel(*copy);
    } catch (const engine::ContentError& e) {
        engine::Destroy(copy);
        ReportBrokenContent(e.what());
        return;
    }
    auto* controller = Controller::controllerInstance.get();
    // The old phase is destroyed last, once the new one is active and the UI is loaded. For the
    // first phase of a scene oldLevel is empty and there is nothing to remove.
    auto activate = [this, copy] {
        copy->SetActive(true);
        if (auto* ui = GeneralUI::UI.get()) {
            ui->LoadUI();
            ui->gameObject().SetActive(true);
        }
        if (auto* c = Controller::controllerInstance.get()) c->CloseLoadingScreen();
        if (auto* old = oldLevel.get()) engine::Destroy(old);
        oldLevel.Reset();
    };
    if (controller) {
        controller->CloseLoadingScreen(activate);
    } else {
        activate();
    }
    // Runs once the activation has been handed over and is not tied to it, so a caller must not
    // take it as a sign that the phase is already active.
    if (callback) callback();
}

// --- the phase loop ---

void ScenarioManager::ContinueToInterstitialAd() {
    // The day number less one is looked up in rateUsLevels: with the default list of 1, 4 and 8,
    // day 5 gives 4 and brings the popup, while day 6 gives 5 and does not.
    const int played = prefs::DayNumber(Store()) - 1;
    if (std::find(rateUsLevels.begin(), rateUsLevels.end(), played) != rateUsLevels.end() &&
        !specialCaseSelected && !datingCaseSelected) {
        Log::Info("RATE US POPUP");
        engine::Engine::Get().ads().ShowRateUs();
    }
    // Advanced before the screen appears, so the saved index already names the next phase while
    // the player is still on the reward. AfterAd therefore must not advance it again.
    AdvanceLevelIndex();
    if (!levelCompletedUITemplate) {
        ReportBrokenContent("the level-completed screen has no template");
        return;
    }
    // The screen becomes a sibling of the main camera, not its child, so it takes over position
    // and rotation once. Its own camera, if it has one, gets the same field of view. Without a
    // main camera it keeps the template's placement.
    auto* camera = engine::Camera::main();
    engine::Transform* parent = camera ? camera->transform().parent() : nullptr;
    auto* screen = engine::Instantiate(*levelCompletedUITemplate, parent, false);
    if (camera) {
        screen->transform().SetPosition(camera->transform().position());
        screen->transform().SetRotation(camera->transform().rotation());
        if (auto* own = screen->GetComponentInChildren<engine::Camera>(true))
            own->fieldOfView = camera->fieldOfView;
    }
    levelCompletedUI = screen;
    screen->SetActive(true);
}

void ScenarioManager::FinishUIs() {
    if (auto* controller = Controller::controllerInstance.get()) {
        // The callback holds a handle instead of a plain pointer, because the manager may be gone
        // by the time the cover reports back.
        controller->OpenLoadingScreen([self = engine::Handle<ScenarioManager>(this)] {
            if (self) self->AfterAd();
        });
    } else {
        AfterAd();
    }
}

void ScenarioManager::AfterAd() {
    // The reward screen has done its job; it goes behind the cover with the old phase.
    if (auto* screen = levelCompletedUI.get()) engine::Destroy(screen);
    levelCompletedUI.Reset();
    // Must come before NextLevel, which overwrites currentLevel with the new copy; the finished
    // phase would otherwise no longer be known and would stay in the scene.
    oldLevel = currentLevel;
    NextLevel();
}

// Leaves the running phase without an end report or reward screen. It therefore advances the index
// itself, which AfterAd leaves to ContinueToInterstitialAd.
void ScenarioManager::SkipLevel() {
    AdvanceLevelIndex();
    oldLevel = currentLevel;
    NextLevel();
}

void ScenarioManager::ShowTapToContinue() {
    if (auto* button = tapToContinueButton.get()) button->SetActive(true);
}

void ScenarioManager::ToggleLevelMenu() {
    if (auto* toggler = levelTogglerUI.get()) toggler->ShowUI();
}

void ScenarioManager::TappedToContinue() {
    if (auto* ui = GeneralUI::UI.get()) ui->OnClickVibrate();
    // The button is hidden before the routine starts, so a routine that calls ShowTapToContinue
    // again does not have its button hidden afterwards.
    if (auto* button = tapToContinueButton.get()) button->SetActive(false);
    // currentTapFunc makes a new routine on each call, so the same function can serve several
    // taps.
    if (currentTapFunc) StartCoroutine(currentTapFunc(), "tap to continue");
}

// --- end reports ---

void ScenarioManager::MissionFinished() {
    if (!specialCaseSelected) Events::TriggerMissionEnded("levels");
    ContinueToInterstitialAd();
}

// Like MissionFinished, it leaves a special case out of the mission events, except in the
// NewLevelSmallDilemma group, where bonus phases are reported in any case.
void ScenarioManager::BonusMissionFinished() {
    if (GroupHandler::NewLevelSmallDilemma || !specialCaseSelected) Events::TriggerMissionEnded("bonus");
    ContinueToInterstitialAd();
}

// Counts the offer as used and, in the FeatureRvSelection group, records the location before the
// selection is prepared again. The controller gets the new list last, since it keeps its own copy.
void ScenarioManager::SpecialMissionFinished() {
    prefs::Increment(Store(), prefs::kTimesProposedVip);
    if (GroupHandler::FeatureRvSelection) {
        prefs::AddPlayedRvLevel(Store(), location_);
        GroupHandler::PrepareSelectedRvStack();
        if (auto* controller = Controller::controllerInstance.get())
            controller->SelectedRvList = GroupHandler::SelectedRvList;
    }
    ContinueToInterstitialAd();
}

void ScenarioManager::DateLevelFinished(const std::string& character) {
    // This count is what SetUpDate uses to pick the next date. Without DateAfterEachCase the
    // location picks it, and no count is kept.
    if (GroupHandler::DateAfterEachCase) prefs::Increment(Store(), prefs::kDateLevelIndex);
    Events::TriggerDateLevelEnded(character);
    ContinueToInterstitialAd();
}

// Closes the case in the store and returns to the lobby: phase index to 0, scenario index one
// further, start flag cleared. NextScenario may then turn that 0 into -1 when the next case opens
// with a bonus phase.
void ScenarioManager::EndOfCase() {
    auto* controller = Controller::controllerInstance.get();
    if (specialCaseSelected) {
        Events::TriggerSpecialScenarioEnded(GetCurrentScenarioCriminalFullName());
        // The flag is kept twice, here and in the controller, and NextLevel reads the controller's
        // when it decides on a dilemma. Both have to be cleared, or later cases would still count
        // as special.
        if (controller) controller->specialCaseSelected = false;
        specialCaseSelected = false;
    }
    prefs::ToggleFlag(Store(), prefs::kShouldSpecialCaseAppear);
    Store().SetInt(prefs::kLevelIndex, 0);
    prefs::Increment(Store(), prefs::kScenarioIndex);
    Store().SetInt(prefs::kPlayedStartLevel, 0);
    if (controller) controller->LoadScene("lobby");
}

// Writes no progress, so the saved index still names the failed phase when the scenario is loaded
// again. The callback looks the controller up anew and holds nothing of this manager.
void ScenarioManager::LevelFailed() {
    ShowInterstitialAd(
        [] {
            if (auto* controller = Controller::controllerInstance.get()) controller->LoadScenario();
        },
        "levelFailed");
}

// Writes the progress of a skip before the ad, so it does not depend on the ad's callback. For an
// offered scenario it hides the offer, advances three counters, leaves the phase index alone and
// loads a scenario; otherwise it closes the whole case much as EndOfCase does and goes to the
// lobby.
void ScenarioManager::LevelSkipped(bool isScenario) {
    // The time scale applies to the whole game, so it is put back to normal before the scene
    // changes.
    engine::Time::SetTimeScale(1);
    prefs::ToggleFlag(Store(), prefs::kShouldSpecialCaseAppear);
    Store().SetInt(prefs::kPlayedStartLevel, 0);
    if (isScenario) {
        if (auto* offer = specialCaseUiObject.get()) offer->SetActive(false);
        for (auto key : {prefs::kScenarioIndex, prefs::kSpecialScenarioIndex, prefs::kTimesProposedVip})
            prefs::Increment(Store(), key);
        ShowInterstitialAd(
            [] {
                if (auto* controller = Controller::controllerInstance.get()) controller->LoadScenario();
            },
            "RVSkipped");
        return;
    }
    // The date that would have followed the skipped case counts as used, so the next case gets the
    // one after it.
    if (GroupHandler::DateAfterEachCase) prefs::Increment(Store(), prefs::kDateLevelIndex);
    Store().SetInt(prefs::kLevelIndex, 0);
    prefs::Increment(Store(), prefs::kScenarioIndex);
    ShowInterstitialAd(
        [] {
            if (auto* controller = Controller::controllerInstance.get()) controller->LoadScene("lobby");
        },
        "RVSkipped");
}

}  // namespace verdict
