#include "economy/decoration_ui.h"

#include "economy/money_manager.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/tween/tweens.h"
#include "ui/back_stack.h"
#include "ui/general_ui.h"

namespace verdict {

using engine::Log;
using engine::SetActive;

void DecorationUI::OnEnable() {
    ShowDecorButtonIfAnythingLeft();
}

void DecorationUI::ShowDecorButtonIfAnythingLeft() {
    auto* office = officeScript.get();
    const bool anythingLeft = office && !office->AllBought();
    SetActive(decorButton, anythingLeft);
    SetActive(allBoughtLabel, !anythingLeft && !isInspecting);
}

void DecorationUI::OnClickDecorationButton() {
    if (auto* ui = GeneralUI::UI.get()) ui->OnClickVibrate();
    if (auto* office = officeScript.get()) office->UnlockNextDecoration();
}

void DecorationUI::StartShowingRoom() {
    if (isInspecting) return;
    // The tour and a purchase both steer the camera; the purchase finishes first.
    if (auto* office = officeScript.get(); office && office->isUnlocking) return;
    if (auto* ui = GeneralUI::UI.get()) ui->OnClickVibrate();
    isInspecting = true;
    SetActive(showButton, false);
    SetActive(stopButton, true);
    SetActive(backButton, false);
    SetActive(decorButton, false);
    SetActive(allBoughtLabel, false);
    tour_ = StartCoroutine(Tour(), "DecorationUI.Tour");
    if (auto* ui = GeneralUI::UI.get()) {
        engine::Handle<DecorationUI> self = this;
        // Tied to the stop control: it shows exactly while the tour runs.
        ui->backButtonActions.push(stopButton, [self] {
            if (auto* screen = self.get()) screen->StopAction();
        });
    }
}

engine::Routine DecorationUI::Tour() {
    for (;;) {
        bool moved = false;
        for (const auto& stop : showCameras) {
            auto* camera = mainCamera.get();
            auto* to = stop.get();
            if (!camera || !to) continue;
            engine::DoMove(camera->transform(), to->position(), tourLegDuration)
                .SetEase(engine::Ease::InOutSine);
            co_await engine::DoRotate(camera->transform(), to->rotation(), tourLegDuration)
                .SetEase(engine::Ease::InOutSine);
            moved = true;
        }
        if (!moved) co_return;  // no stops: nothing to show
    }
}

void DecorationUI::Update() {
    // The balance also changes through the popups' video: the price shows whether it can be paid.
    auto* text = costText.get();
    if (!text) return;
    text->color =
        MoneyManager::Balance() >= Office::Price(Office::BoughtCount()) ? affordableColor : unaffordableColor;
}

void DecorationUI::LateUpdate() {
    if (!isInspecting) return;
    auto* camera = mainCamera.get();
    auto* target = center.get();
    if (camera && target) camera->transform().LookAt(target->position());
}

void DecorationUI::StopShowingRoom() {
    if (auto* ui = GeneralUI::UI.get()) ui->OnClickVibrate();
    // Until the tour has stopped (a popup opened during the tour may have left its entry).
    if (auto* ui = GeneralUI::UI.get())
        for (size_t left = ui->backButtonActions.size(); left > 0 && isInspecting; --left)
            RunNewestBackAction();
}

void DecorationUI::StopAction() {
    SetActive(stopButton, false);
    isInspecting = false;
    StopCoroutine(tour_);
    // Only the camera's own tweens: anything else running in the lobby (the gem counter) goes on.
    if (auto* camera = mainCamera.get()) engine::Tweens::Kill(camera->transform());
    StartCoroutine(ReturnFromTour(), "DecorationUI.ReturnFromTour");
}

engine::Routine DecorationUI::ReturnFromTour() {
    auto* camera = mainCamera.get();
    auto* rest = defaultCamera.get();
    if (camera && rest) {
        engine::DoMove(camera->transform(), rest->position(), returnDuration).SetEase(engine::Ease::Linear);
        co_await engine::DoRotate(camera->transform(), rest->rotation(), returnDuration)
            .SetEase(engine::Ease::Linear);
    }
    ShowDecorButtonIfAnythingLeft();
    SetActive(backButton, true);
    SetActive(showButton, true);
}

void DecorationUI::OnClickCloseDecorationUIButton() {
    if (auto* ui = GeneralUI::UI.get()) ui->OnClickVibrate();
    CloseThroughBackStack(&gameObject());
}

}  // namespace verdict
