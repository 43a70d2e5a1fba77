#include "flow/level_transition.h"

#include "analytics/events.h"
#include "economy/rv_manager.h"
#include "flow/controller.h"
#include "flow/group_handler.h"
#include "common/pref_keys.h"
#include "platform/store/prefs.h"
#include "platform/tween/tweens.h"

namespace verdict {

namespace {
void SetText(engine::GameObject* go, const std::string& text) {
    if (auto* t = go ? go->GetComponent<engine::Text>() : nullptr) t->text = text;
}
}  // namespace

void LevelTransition::Awake() {
    if (auto* play = playButton.get()) play->onClick.AddListener([this] { NextLevel(); });
}

void LevelTransition::Start() {
    if (GroupHandler::FeatureRvSelection) ShowPopUpForRvSelection();
}

void LevelTransition::NextLevel() { Transition(); }

void LevelTransition::Transition() {
    if (auto* play = playButton.get()) play->interactable = false;
    if (auto* controller = Controller::controllerInstance.get()) controller->LoadScenario();
}

void LevelTransition::ShowPopUpForRvSelection() {
    auto& store = engine::Prefs();
    auto* controller = Controller::controllerInstance.get();
    if (!controller || !GroupHandler::FeatureRvSelection || store.GetInt(prefs::kLevelIndex) != 0) return;
    const auto& page = controller->SelectedRvList;
    bool unplayed = false;
    if (page)
        for (const auto& entry : *page) unplayed = unplayed || !entry.Played;
    if (!unplayed) return;
    int flag = store.GetInt(prefs::kShouldSpecialCaseAppear);
    if (((flag % 2) + 2) % 2 != 1) return;
    int i = store.GetInt(prefs::kScenarioIndex);
    if (i < 1) return;
    if (i - store.GetInt(prefs::kTimesProposedVip) >= controller->normalScenarioAmount - 1) return;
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
    for (size_t n = 0; n < page.size() && n < 4; ++n) {
        const SelectedRv entry = page[n];
        auto* slot = engine::ChildObject(popup, 2 + n);
        if (!slot) break;
        slot->SetActive(true);
        if (entry.Played) {
            if (auto* mark = engine::ChildObject(slot, 0)) mark->SetActive(true);
            if (auto* watch = engine::ChildObject(slot, 1)) watch->SetActive(false);
        }
        if (auto* photo = engine::ChildObject(slot, 2); photo && photo->GetComponent<engine::Image>()) {
            auto it = controller->rvCasesPhotos.find(entry.Name);
            photo->GetComponent<engine::Image>()->sprite = it == controller->rvCasesPhotos.end() ? "" : it->second;
        }
        SetText(engine::ChildObject(slot, 3), entry.TextName);
        SetText(engine::ChildObject(slot, 4), entry.Job);
        if (auto* button = engine::ChildObject(engine::ChildObject(slot, 1), 1); button && button->GetComponent<engine::Button>()) {
            auto& onClick = button->GetComponent<engine::Button>()->onClick;
            onClick.RemoveAllListeners();
            onClick.AddListener([entry] {
                auto* rv = RVManager::rvManager.get();
                if (!rv) return;
                rv->ShowRv(
                    entry.FullName,
                    [entry] {
                        Events::TriggerSpecialScenarioStarted(entry.FullName);
                        if (auto* c = Controller::controllerInstance.get()) {
                            c->specialCaseSelected = true;
                            c->LoadScene(entry.Name);
                        }
                    },
                    {});
            });
        }
        ++placed;
    }
    if (placed == 3)
        if (auto* last = engine::ChildObject(popup, 5)) last->SetActive(false);
    engine::DelayedCall(*this, float(skipTextAppearTime), [this] { SkipTextAppear(); });
    popup->SetActive(true);
}

void LevelTransition::SkipTextAppear() {
    auto* popup = rvSelection.get();
    auto* skip = engine::ChildObject(popup, 1);
    if (!skip) return;
    if (auto* button = skip->GetComponent<engine::Button>()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self = engine::Handle<LevelTransition>(this)] {
            if (!self) return;
            engine::Prefs().SetInt(prefs::kShouldSpecialCaseAppear, 0);
            if (auto* p = self->rvSelection.get()) p->SetActive(false);
            if (auto* play = self->playButton.get()) play->interactable = true;
        });
    }
    skip->SetActive(true);
}

}  // namespace verdict
