/*
 * Starts the next case from the play button and, before that, may put a page of special cases in
 * its way. When the component starts, a chain of conditions on the group switch, the page entries
 * and the saved progress decides whether the page opens. While it is open the play button is
 * blocked; the player leaves either through a rewarded video, which loads the chosen location
 * directly, or through the delayed skip control, which gives the play button back.
 */
#include "flow/level_transition.h"

#include "analytics/events.h"
#include "common/pref_keys.h"
#include "economy/rv_manager.h"
#include "flow/controller.h"
#include "flow/group_handler.h"
#include "flow/pref_helpers.h"
#include "platform/store/prefs.h"
#include "platform/tween/tweens.h"

namespace verdict {

using engine::SetActive;

namespace {
constexpr size_t kPageSize = 4;

void SetText(const engine::Handle<engine::Text>& target, const std::string& text) {
    if (auto* t = target.get()) t->text = text;
}
}  // namespace

void LevelTransition::Awake() {
    if (auto* play = playButton.get()) play->onClick.AddListener([this] { NextLevel(); });
}

void LevelTransition::Start() {
    if (GroupHandler::FeatureRvSelection) ShowPopUpForRvSelection();
}

void LevelTransition::NextLevel() {
    Transition();
}

void LevelTransition::Transition() {
    if (auto* play = playButton.get()) play->interactable = false;
    if (auto* controller = Controller::controllerInstance.get()) controller->LoadScenario();
}

void LevelTransition::ShowPopUpForRvSelection() {
    auto& store = engine::Prefs();
    auto* controller = Controller::controllerInstance.get();
    // The page is offered only between cases, when the stored phase is 0, and not in the middle of
    // one.
    if (!controller || !GroupHandler::FeatureRvSelection || store.GetInt(prefs::kLevelIndex) != 0) return;
    const auto& page = controller->SelectedRvList;
    bool unplayed = false;
    if (page)
        for (const auto& entry : *page) unplayed = unplayed || !entry.Played;
    if (!unplayed) return;
    int flag = store.GetInt(prefs::kShouldSpecialCaseAppear);
    // The double remainder makes negative values count by parity too: -1 % 2 is -1, adding 2 gives
    // 1, so -1 is odd just like 1 or 3.
    if (((flag % 2) + 2) % 2 != 1) return;
    const auto cycle =
        prefs::ReadCycle(store, controller->normalScenarioAmount, controller->specialScenarioAmount);
    if (cycle.scenarioIndex < 1) return;
    // No page once at most one normal case is left in the cycle: with 14 normal locations it stops
    // at 13 done.
    if (cycle.normalDone() >= controller->normalScenarioAmount - 1) return;
    if (auto* play = playButton.get()) play->interactable = false;
    PrepareRvSelection();
}

void LevelTransition::PrepareRvSelection() {
    auto* popup = rvSelection.get();
    auto* controller = Controller::controllerInstance.get();
    if (!popup || !controller || !controller->SelectedRvList) return;
    popup->SetActive(true);
    const auto& page = *controller->SelectedRvList;
    size_t placed = 0;
    for (size_t n = 0; n < page.size() && n < kPageSize && n < rvSelectionSlots.size(); ++n) {
        // Copied, because the click handlers below keep the entry and may run long after this loop
        // and its reference to the page.
        const SelectedRv entry = page[n];
        const RvSelectionSlot& slot = rvSelectionSlots[n];
        if (!slot.slot) break;
        SetActive(slot.slot, true);
        if (entry.Played) {
            SetActive(slot.playedMark, true);
            SetActive(slot.watchGroup, false);
        }
        if (auto* photo = slot.photo.get()) {
            auto it = controller->rvCasesPhotos.find(entry.Name);
            photo->sprite = it == controller->rvCasesPhotos.end() ? "" : it->second;
        }
        SetText(slot.textName, entry.TextName);
        SetText(slot.job, entry.Job);
        if (auto* button = slot.watchButton.get()) {
            auto& onClick = button->onClick;
            // Old listeners go first, so preparing the page again does not start one video per
            // earlier preparation.
            onClick.RemoveAllListeners();
            onClick.AddListener([entry] {
                auto* rv = RVManager::rvManager.get();
                if (!rv) return;
                rv->ShowRv(entry.FullName,
                           [entry] {
                               Events::TriggerSpecialScenarioStarted(entry.FullName);
                               if (auto* c = Controller::controllerInstance.get()) {
                                   // Set before the scene loads, since
                                   // ScenarioManager::LoadResources copies this flag from the
                                   // controller.
                                   c->specialCaseSelected = true;
                                   c->LoadScene(entry.Name);
                               }
                           },
                           {});
            });
        }
        ++placed;
    }
    // With exactly three entries placed, the fourth slot has nothing to show and is hidden.
    if (placed == kPageSize - 1 && rvSelectionSlots.size() >= kPageSize)
        SetActive(rvSelectionSlots[kPageSize - 1].slot, false);
    engine::DelayedCall(*this, float(skipTextAppearTime), [this] { SkipTextAppear(); });
    popup->SetActive(true);
}

void LevelTransition::SkipTextAppear() {
    auto* button = rvSelectionSkip.get();
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([self = engine::Handle<LevelTransition>(this)] {
        if (!self) return;
        // 0 is even, so the parity test in ShowPopUpForRvSelection fails until the flag becomes
        // odd again.
        engine::Prefs().SetInt(prefs::kShouldSpecialCaseAppear, 0);
        if (auto* p = self->rvSelection.get()) p->SetActive(false);
        if (auto* play = self->playButton.get()) play->interactable = true;
    });
    button->gameObject().SetActive(true);
}

}  // namespace verdict
