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

}  // namespace verdict
