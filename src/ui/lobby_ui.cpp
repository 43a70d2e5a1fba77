#include "ui/lobby_ui.h"


#include "flow/controller.h"
#include "common/pref_keys.h"
#include "localization/localization_manager.h"
#include "platform/store/prefs.h"
#include "platform/tween/tweens.h"

namespace verdict {

void LobbyUI::OnEnable() {
    LoadDayRow();
    LoadExecutionList();
    if (auto* controller = Controller::controllerInstance.get()) controller->CloseLoadingScreen();
}

void LobbyUI::LoadDayRow() {
    auto* row = daySectionObject.get();
    if (!row) return;
    if (auto* first = engine::ChildObject(row, 0)) dayText = first->GetComponent<engine::Text>();
    const int phase = engine::Prefs().GetInt(prefs::kLevelIndex);
    const int children = int(row->transform().childCount());
    for (int i = 1; i <= phase && i < children - 1; ++i)
        if (auto* image = engine::ChildObject(row, size_t(i))->GetComponent<engine::Image>()) image->sprite = passedLevelSprite;
    if (auto* text = dayText.get()) {
        std::string day = Localize("Day {0}", &gameObject());
        const std::string placeholder = "{0}";
        if (auto at = day.find(placeholder); at != std::string::npos)
            day.replace(at, placeholder.size(), std::to_string(engine::Prefs().GetInt(prefs::kTotalLevelIndex)));
        _tempLocalizationString = day;
        text->text = day;
        text->font = LocalizedFont();
    }
}

void LobbyUI::LoadExecutionList() {
    auto& store = engine::Prefs();
    if (!store.HasKey(prefs::kSelectedExecution)) store.SetInt(prefs::kSelectedExecution, 1);
    int owned = 0;
    for (int p = 1; p <= executionCount; ++p) {
        const std::string key = prefs::ExecutionBoughtKey(p);
        if (!store.HasKey(key)) store.SetInt(key, p == 1 ? 1 : 0);
        if (store.GetInt(key) != 1) continue;
        ++owned;
        auto* button = size_t(p - 1) < executionObjects.size() ? executionObjects[size_t(p - 1)].get() : nullptr;
        if (!button) continue;
        if (auto* tag = engine::ChildObject(button, 4)) tag->SetActive(false);
        if (auto* bg = engine::ChildObject(button, 1); bg && bg->GetComponent<engine::Image>())
            bg->GetComponent<engine::Image>()->sprite = boughtExecutionBGSprite;
        if (auto* icon = engine::ChildObject(button, 0); icon && icon->GetComponent<engine::Image>())
            icon->GetComponent<engine::Image>()->sprite = boughtExecutionSprite;
    }
    const int selected = store.GetInt(prefs::kSelectedExecution);
    if (selected >= 1 && size_t(selected) <= executionObjects.size())
        if (auto* mark = engine::ChildObject(executionObjects[size_t(selected - 1)].get(), 3); mark && mark->GetComponent<engine::Image>())
            engine::DoFade(*mark->GetComponent<engine::Image>(), 1, 1);
    if (auto* count = executionCountTMP.get()) count->text = std::to_string(owned);
}

}  // namespace verdict
