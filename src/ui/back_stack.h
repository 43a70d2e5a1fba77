// The back stack of the scene's interface (GeneralUI) and the screens' way to close through it,
// the same path the device's back key takes.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"

namespace verdict {

// Closing actions, newest last. An entry tied to a screen lasts only while that screen is open:
// a popup hidden by its own button (or destroyed) drops out, so the back key never spends a
// press on a popup that is already gone.
class BackStack {
public:
    // `close` closes `screen`. A null screen ties the entry to nothing.
    void push(engine::Handle<engine::GameObject> screen, std::function<void()> close);
    // An entry tied to no screen: it stays until it is popped.
    void push(std::function<void()> action);

    bool empty() const;
    size_t size() const;  // entries whose screen is still open
    // Pops the newest entry whose screen is still open (dropping closed ones) and runs it.
    // False when there is none.
    bool RunNewest();

private:
    struct Entry {
        engine::Handle<engine::GameObject> screen;
        bool tied = false;
        std::function<void()> action;
        bool Open() const;
    };
    std::vector<Entry> entries_;
};

// Pops and runs the newest back-stack action. False when there is none (or no interface).
bool RunNewestBackAction();

// Runs the newest back-stack actions until `screen` is closed (a popup still open above it
// closes first). Bounded by the stack's size, so an action that keeps its screen open (and
// pushes itself again) ends the loop.
void CloseThroughBackStack(const engine::GameObject* screen);

}  // namespace verdict
