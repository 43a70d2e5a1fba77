#include "ui/back_stack.h"

#include "ui/general_ui.h"

namespace verdict {

bool RunNewestBackAction() {
    auto* ui = GeneralUI::UI.get();
    if (!ui || ui->backButtonActions.empty()) return false;
    auto action = std::move(ui->backButtonActions.top());
    ui->backButtonActions.pop();
    if (action) action();
    return true;
}

void CloseThroughBackStack(const engine::GameObject* screen) {
    auto* ui = GeneralUI::UI.get();
    if (!ui) return;
    for (size_t left = ui->backButtonActions.size(); left > 0; --left) {
        if (!screen || !screen->activeInHierarchy()) return;
        if (!RunNewestBackAction()) return;
    }
}

}  // namespace verdict
