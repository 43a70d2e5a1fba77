// Sections: lobby shown · execution shop · gem video · sub-screens
#include "ui/lobby_ui.h"

#include <optional>

#include "common/label_number.h"
#include "common/pref_counters.h"
#include "common/pref_keys.h"
#include "economy/money_manager.h"
#include "flow/controller.h"
#include "localization/english_key.h"
#include "localization/localization_manager.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/store/prefs.h"
#include "platform/time/clock.h"
#include "platform/tween/tweens.h"
#include "ui/back_stack.h"
#include "ui/general_ui.h"

namespace verdict {

using engine::Log;
using engine::SetActive;

// --- lobby shown ---

void LobbyUI::OnEnable() {
    LoadDayRow();
    LoadExecutionList();
    if (auto* controller = Controller::controllerInstance.get()) controller->CloseLoadingScreen();
}

// The loop stops at the smaller of the stored phase and the number of dots. Phase 2 marks dots 0
// and 1; a phase of 0 or less marks none, and a phase beyond the row cannot index past its end.
void LobbyUI::LoadDayRow() {
    const int phase = engine::Prefs().GetInt(prefs::kLevelIndex);
    for (int i = 1; i <= phase && size_t(i) <= dayDots.size(); ++i)
        if (auto* dot = dayDots[size_t(i - 1)].get()) dot->sprite = passedLevelSprite;
    if (auto* text = dayText.get()) {
        const std::string number = std::to_string(prefs::DayNumber(engine::Prefs()));
        _tempLocalizationString = FormatPlaceholders(Localize("Day {0}", &gameObject()), {number});
        text->text = _tempLocalizationString;
        text->font = LocalizedFont();
    }
}

// Both limits matter: executionCount is how many methods the save covers, executionObjects how
// many buttons were built. With a count of 6 and 4 buttons, index 4 is refused. The test for a
// negative index comes before the cast to size_t, which would turn it into a huge number. Callers
// index executionObjects straight after a true answer.
bool LobbyUI::HasMethod(int index) const {
    return index >= 0 && index < executionCount && size_t(index) < executionObjects.size();
}

// Positions in the store run from 1, while executionObjects runs from 0, hence the + 1 and - 1
// wherever the two meet.
bool LobbyUI::Owns(int position) const {
    return engine::Prefs().GetInt(prefs::ExecutionBoughtKey(position)) == 1;
}

void LobbyUI::LoadExecutionList() {
    auto& store = engine::Prefs();
    if (!store.HasKey(prefs::kSelectedExecution)) store.SetInt(prefs::kSelectedExecution, 1);
    int owned = 0;
    for (int p = 1; p <= executionCount; ++p) {
        const std::string key = prefs::ExecutionBoughtKey(p);
        // Missing keys are filled in only once: method 1 starts owned, the others not. Keys that
        // exist keep their value, so running this on each enable does not undo a purchase.
        if (!store.HasKey(key)) store.SetInt(key, p == 1 ? 1 : 0);
        if (store.GetInt(key) != 1) continue;
        ++owned;
        if (HasMethod(p - 1)) ShowOwned(executionObjects[size_t(p - 1)]);
    }
    // A damaged choice (out of range, or a method not owned) would make the court play nothing
    // while the lobby shows a mark: the first method, always owned, takes its place.
    const int selected = store.GetInt(prefs::kSelectedExecution);
    // The order of the tests matters: a stored 0 gives index -1 and a stored 9 gives index 8, and
    // both fail HasMethod before Owns is asked about a position that is no method.
    if (!HasMethod(selected - 1) || !Owns(selected)) {
        Log::Warn("selectedExecution {} is not an owned method; the first method is selected", selected);
        store.SetInt(prefs::kSelectedExecution, 1);
        // The loop above writes only absent keys, so position 1 may still hold a value other than
        // 1. Writing it here keeps the rule that the selected method is owned.
        if (!Owns(1)) store.SetInt(prefs::ExecutionBoughtKey(1), 1);
    }
    for (int p = 1; p <= int(executionObjects.size()); ++p)
        if (p != store.GetInt(prefs::kSelectedExecution)) FadeMark(p, 0);
    FadeMark(store.GetInt(prefs::kSelectedExecution), 1);
    if (auto* count = executionCountTMP.get()) count->text = std::to_string(owned);
    ShowAffordability();
}

// Changes the looks only. The caller must already know that the method is owned: the loading loop
// reads it from the store, and a purchase writes it just before.
void LobbyUI::ShowOwned(const ExecutionButton& button) {
    SetActive(button.priceTag, false);
    if (auto* bg = button.background.get()) {
        if (!boughtExecutionBGSprite.empty()) bg->sprite = boughtExecutionBGSprite;
        bg->color = ownedBackgroundColor;
    }
    if (auto* icon = button.icon.get()) icon->color = ownedIconColor;
}

// --- execution shop ---

void LobbyUI::FadeMark(int position, float alpha) {
    // Positions without a button are ignored, so callers can pass a stored selection without
    // checking it first.
    if (!HasMethod(position - 1)) return;
    if (auto* mark = executionObjects[size_t(position - 1)].selectionMark.get())
        engine::DoFade(*mark, alpha, selectionFadeDuration);
}

void LobbyUI::Select(int index) {
    auto& store = engine::Prefs();
    // The stored value is the only record of which mark is lit, so the old mark has to be faded
    // before the next line overwrites it.
    FadeMark(store.GetInt(prefs::kSelectedExecution), 0);
    store.SetInt(prefs::kSelectedExecution, index + 1);
    FadeMark(index + 1, 1);
}

// The label is the source of the price, so changing the text on a tag changes what the method
// costs. One value, -1, stands for an unknown index, a missing text, a text without a number and a
// negative number; 0 stays a valid price.
int LobbyUI::PriceOf(int index) const {
    if (!HasMethod(index)) return -1;
    auto* text = executionObjects[size_t(index)].priceText.get();
    if (!text) return -1;
    const std::optional<int> price = ReadLabelNumber(text->text);
    return price && *price >= 0 ? *price : -1;
}

void LobbyUI::OnClickExecutionButton(int index) {
    if (auto* ui = GeneralUI::UI.get()) ui->OnClickVibrate();
    if (!HasMethod(index)) {
        // Nothing is stored for a button that is not one of the methods.
        Log::Error("Error in executionButton");
        return;
    }
    const int position = index + 1;
    // Ownership is tested before the price is read, so an owned method can be selected whatever
    // its hidden tag says.
    if (Owns(position)) {
        Select(index);
        return;
    }
    const int price = PriceOf(index);
    if (price < 0) {
        Log::Error("Execution {}: its price tag holds no number; it cannot be bought", position);
        return;
    }
    auto* money = MoneyManager::instance.get();
    if (!money) {
        Log::Warn("LobbyUI: no money manager in the scene; nothing bought");
        return;
    }
    // The change is signed: for a price of 300 the question is whether the balance can take -300.
    // Nothing has been charged yet, so leaving here needs no undoing.
    if (!money->CanModifyMoney(-price)) {  // flashes the counter
        if (auto* ui = GeneralUI::UI.get()) ui->ShowNotEnoughGemsUI();
        return;
    }
    // Ownership is stored only after the charge has gone through. In the other order, a refused
    // charge would leave the method owned for nothing.
    if (!money->ModifyMoney(-price)) return;
    engine::Prefs().SetInt(prefs::ExecutionBoughtKey(position), 1);
    ShowOwned(executionObjects[size_t(index)]);
    Select(index);
    if (auto* count = executionCountTMP.get()) {
        int owned = 0;
        // Owns gives a bool that adds 0 or 1. Counting again from the store keeps the label in
        // step with what is saved.
        for (int p = 1; p <= executionCount; ++p) owned += Owns(p);
        count->text = std::to_string(owned);
    }
    Log::Info("Execution {} bought for {}", position, price);
    // The purchase lowered the balance, so other tags may need the other colour: going from 500 to
    // 200 makes a price of 250 unaffordable.
    ShowAffordability();
}

// A price equal to the balance counts as affordable. A tag that PriceOf cannot read gives -1 and
// takes the unaffordable colour, matching the click handler, which refuses to sell it.
void LobbyUI::ShowAffordability() {
    const int balance = MoneyManager::Balance();
    for (int i = 0; i < int(executionObjects.size()); ++i) {
        auto* text = executionObjects[size_t(i)].priceText.get();
        if (!text) continue;
        const int price = PriceOf(i);
        text->color = price >= 0 && price <= balance ? affordablePriceColor : unaffordablePriceColor;
    }
}

void LobbyUI::Update() {
    // The balance also changes through the gem video and the popups: keep the price colours true.
    if (auto* screen = executionUI.get(); screen && screen->activeInHierarchy()) ShowAffordability();
}

// --- gem video ---

void LobbyUI::AddGemWithAd() {
    if (auto* ui = GeneralUI::UI.get()) ui->OnClickVibrate();
    // Time stops before the video is requested, so each way out has to set the scale back to 1:
    // the result handler does it for a finished request and for an unready one, the callback
    // itself when the lobby is gone.
    engine::Time::SetTimeScale(0);
    auto& ads = engine::Engine::Get().ads();
    if (ads.IsRewardedVideoReady(kGemPlacement)) {
        Log::Info("Showing Add - Lobby_ExtraGem_200");
        // The callback holds a handle instead of a bare this, because the lobby may be destroyed
        // before the video reports back.
        ads.ShowRewardedVideo(kGemPlacement, [self = engine::Handle<LobbyUI>(this)](bool watched) {
            if (auto* lobby = self.get()) {
                lobby->OnAddGemWithAdResult(watched);
            } else {
                engine::Time::SetTimeScale(1);  // the lobby went away while the video played
            }
        });
        return;
    }
    Log::Info("Ad not ready.");
    if (auto* ui = GeneralUI::UI.get()) ui->ShowNoAdsAvailableUI();
    // An unready video takes the same path as an unwatched one, which restarts time and gives no
    // gems.
    OnAddGemWithAdResult(false);
}

void LobbyUI::OnAddGemWithAdResult(bool isSuccess) {
    if (!isSuccess) {
        Log::Info("User didn't watch add or add was not ready.");
        engine::Time::SetTimeScale(1);
        return;
    }
    Log::Info("Gem added watching add");
    if (auto* money = MoneyManager::instance.get()) money->ModifyMoney(kGemReward);
    engine::Time::SetTimeScale(1);
    // The gems just added may cover the price that was refused, so the popup that reported the
    // shortage is hidden.
    if (auto* ui = GeneralUI::UI.get(); ui && ui->notEnoughGemUI) ui->notEnoughGemUI->SetActive(false);
}

// --- sub-screens ---

void LobbyUI::OnClickOpenExecutionUIButton() {
    auto* ui = GeneralUI::UI.get();
    if (ui) ui->OnClickVibrate();
    SetActive(executionUI, true);
    SetActive(mainMenuButtons, false);
    ShowAffordability();
    // Without GeneralUI there is no back stack to push to; the screen still opens.
    if (!ui) return;
    engine::Handle<LobbyUI> self = this;
    ui->backButtonActions.push(executionUI, [self] {
        if (auto* lobby = self.get()) {
            SetActive(lobby->executionUI, false);
            SetActive(lobby->mainMenuButtons, true);
        }
    });
}

// Nothing is hidden here directly. The action pushed on opening hides the screen and brings the
// menu back, so this button and a back press share one way of closing.
void ExecutionsUI::OnClickCloseExecutionUIButton() {
    if (auto* ui = GeneralUI::UI.get()) ui->OnClickVibrate();
    CloseThroughBackStack(&gameObject());
}

void LobbyUI::OnClickOpenDecorationUIButton() {
    auto* ui = GeneralUI::UI.get();
    if (ui) ui->OnClickVibrate();
    SetActive(decorationUI, true);
    SetActive(mainMenuButtons, false);
    if (!ui) return;
    engine::Handle<LobbyUI> self = this;
    ui->backButtonActions.push(decorationUI, [self] {
        if (auto* lobby = self.get()) lobby->CloseDecorationScreen();
    });
}

// Runs as a back-stack action and may refuse to close. While a piece is being unlocked it pushes
// itself again, so the next back press finds an entry for this screen and tries once more.
void LobbyUI::CloseDecorationScreen() {
    auto* office = officeScript.get();
    if (office && office->isUnlocking) {
        // The screen stays open until the new piece is in place.
        if (auto* ui = GeneralUI::UI.get()) {
            engine::Handle<LobbyUI> self = this;
            ui->backButtonActions.push(decorationUI, [self] {
                if (auto* lobby = self.get()) lobby->CloseDecorationScreen();
            });
        }
        return;
    }
    SetActive(decorationUI, false);
    SetActive(mainMenuButtons, true);
    // The office button stays once everything is bought: the finished room can still be toured.
    if (office) office->SwitchCameraDefault();
}

}  // namespace verdict
