/*
 * Keeps closing actions in a vector whose back is the newest, and judges at the moment of use
 * whether each one still counts. An entry whose screen has closed stays in the vector, uncounted,
 * until RunNewest reaches it and drops it. The two free functions work on the stack of the current
 * GeneralUI and do nothing without one.
 */
#include "ui/back_stack.h"

#include <algorithm>

#include "ui/general_ui.h"

namespace verdict {

bool BackStack::Entry::Open() const {
    if (!tied) return true;
    const engine::GameObject* go = screen.get();
    return go && !go->IsDestroying() && go->activeSelf();
}

void BackStack::push(engine::Handle<engine::GameObject> screen, std::function<void()> close) {
    // Recorded before the handle is moved away, so an entry whose screen is destroyed later reads
    // as closed and not as one tied to nothing.
    const bool tied = !screen.IsNull();
    entries_.push_back({std::move(screen), tied, std::move(close)});
}

void BackStack::push(std::function<void()> action) {
    entries_.push_back({nullptr, false, std::move(action)});
}

bool BackStack::empty() const {
    return size() == 0;
}

size_t BackStack::size() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.Open(); }));
}

bool BackStack::RunNewest() {
    while (!entries_.empty()) {
        Entry entry = std::move(entries_.back());
        entries_.pop_back();
        if (!entry.Open()) continue;
        // Popped before it runs: the action may push again (a screen that stays open).
        if (entry.action) entry.action();
        return true;
    }
    return false;
}

bool RunNewestBackAction() {
    auto* ui = GeneralUI::UI.get();
    return ui && ui->backButtonActions.RunNewest();
}

void CloseThroughBackStack(const engine::GameObject* screen) {
    auto* ui = GeneralUI::UI.get();
    if (!ui) return;
    // The size is read once: with 2 open entries at most 2 actions run, even if each pushes itself
    // again.
    for (size_t left = ui->backButtonActions.size(); left > 0; --left) {
        if (!screen || !screen->activeInHierarchy()) return;
        if (!RunNewestBackAction()) return;
    }
}

}  // namespace verdict
