/*
 * Sells the room's decorations in list order and shows the ones already paid for. The stored count
 * drives everything: it is the index of the next piece and the input to its price. A purchase runs
 * from UnlockNextDecoration, which charges and stores, through the Unlock animation to
 * FinishUnlock, which places the piece and refreshes the texts. currentDecorationIndex trails the
 * stored count by one while a piece is arriving.
 */
#include "economy/office.h"

#include <algorithm>
#include <string>

#include "common/pref_keys.h"
#include "economy/money_manager.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/store/prefs.h"
#include "platform/tween/tweens.h"
#include "ui/general_ui.h"

namespace verdict {

using engine::Log;

int Office::BoughtCount() {
    return std::max(0, engine::Prefs().GetInt(prefs::kDecorationCount));
}

bool Office::AllBought() const {
    return BoughtCount() >= int(decorations.size());
}

void Office::Awake() {
    auto& store = engine::Prefs();
    if (!store.HasKey(prefs::kDecorationCount)) store.SetInt(prefs::kDecorationCount, 0);
}

void Office::Start() {
    currentDecorationIndex = BoughtCount();
    ShowCounts();
    // The stored count may exceed the list, so it is capped here: a count of 7 with 5 pieces shows
    // all 5.
    const size_t shown = std::min(size_t(currentDecorationIndex), decorations.size());
    for (size_t i = 0; i < decorations.size(); ++i)
        if (auto* piece = decorations[i].piece.get()) piece->SetActive(i < shown);
}

void Office::ShowCounts() {
    const int count = BoughtCount();
    if (auto* text = decorationCountTMP.get()) text->text = std::to_string(count);
    if (auto* text = decorationCostTMP.get()) text->text = std::to_string(Price(count));
}

void Office::UnlockNextDecoration() {
    // Every piece can be bought, the last one too.
    const int count = BoughtCount();
    if (count >= int(decorations.size())) return;
    // A tap while a piece is arriving neither charges nor opens a popup.
    if (isUnlocking) return;
    auto* money = MoneyManager::instance.get();
    if (!money) {
        Log::Warn("Office: no money manager in the scene; nothing bought");
        return;
    }
    const int price = Price(count);
    // Prices go in as negative changes: with 2 pieces bought the price is 45, so -45 passes only
    // from a balance of 45 up.
    if (!money->CanModifyMoney(-price)) {
        if (auto* ui = GeneralUI::UI.get()) ui->ShowNotEnoughGemsUI();
        return;
    }
    if (!money->ModifyMoney(-price)) return;
    // Stored with the payment, so a game killed during the animation keeps what it paid for.
    engine::Prefs().SetInt(prefs::kDecorationCount, count + 1);
    // Both fields must be set before the routine starts, since OnDisable reads them to complete an
    // interrupted purchase and FinishUnlock clears them.
    isUnlocking = true;
    unlockingIndex_ = count;
    Log::Info("Office: decoration {} bought for {}", count + 1, price);
    // An inactive office cannot animate: the piece is paid for, so it is placed at once.
    if (!StartCoroutine(Unlock(count), "Office.Unlock")) FinishUnlock(count);
}

void Office::OnDisable() {
    if (isUnlocking && unlockingIndex_ >= 0) FinishUnlock(unlockingIndex_);
}

// Must run once per purchase, because a second call would push currentDecorationIndex past the
// stored count. Full scale is set here since the pop-in may have stopped at any size or never
// begun.
void Office::FinishUnlock(int index) {
    if (auto* piece = decorations[size_t(index)].piece.get()) {
        piece->transform().localScale = {1, 1, 1};
        piece->SetActive(true);
    }
    isUnlocking = false;
    unlockingIndex_ = -1;
    ++currentDecorationIndex;
    ShowCounts();
}

engine::Routine Office::Unlock(int index) {
    const OfficeDecoration& decoration = decorations[size_t(index)];
    auto* camera = mainCamera.get();
    if (auto* view = decoration.viewpoint.get(); camera && view) {
        engine::DoMove(camera->transform(), view->position(), cameraSwitchDuration).SetEase(cameraEase);
        engine::DoRotate(camera->transform(), view->rotation(), cameraSwitchDuration).SetEase(cameraEase);
    }
    // The camera tweens are not awaited; the piece starts to grow 0.1 s before their set duration
    // ends, after 1.1 s with the default 1.2. The max keeps the wait from going negative for
    // shorter durations.
    co_await engine::WaitRealtime{std::max(0.f, cameraSwitchDuration - 0.1f)};
    if (auto* piece = decoration.piece.get()) {
        // Scaled to zero before activation, so the piece is not drawn at full size first.
        piece->transform().localScale = {0, 0, 0};
        piece->SetActive(true);
        if (auto* glow = glowFX.get()) {
            glow->transform().SetPosition(piece->transform().position());
            glow->Play();
        }
        co_await engine::DoScale(piece->transform(), 1.f, popDuration);
    }
    FinishUnlock(index);
}

// Unlock leaves the camera at the new piece's viewpoint; this flies it back to the resting pose.
void Office::SwitchCameraDefault() {
    auto* camera = mainCamera.get();
    auto* rest = defaultCamera.get();
    if (!camera || !rest) return;
    engine::DoMove(camera->transform(), rest->position(), cameraSwitchDuration).SetEase(cameraEase);
    engine::DoRotate(camera->transform(), rest->rotation(), cameraSwitchDuration).SetEase(cameraEase);
}

}  // namespace verdict
