#include "ui/keyboard_controls.h"

#include <optional>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/collider_taps.h"
#include "platform/ui/event_system.h"
#include "platform/ui/screen_query.h"
#include "ui/history_ui.h"

namespace verdict {

namespace {

void Press(engine::Button& button) {
    button.onClick.Invoke();
}

}  // namespace

// A tap at the centre of the button's on-screen part would press the button itself. That is
// the test, rather than how opaque the button is drawn: the tap-to-continue control is a clear
// full-screen area under a blinking label.
bool KeyboardControls::Reachable(engine::Button& button) {
    const engine::GameObject& go = button.gameObject();
    if (!button.isActiveAndEnabled() || !button.IsInteractable()) return false;
    auto rect = engine::ScreenRectOf(go);
    if (!rect) return false;
    const engine::Rect onScreen = engine::ClipToScreen(*rect);
    if (onScreen.w <= 0 || onScreen.h <= 0 || !engine::EventSystem::current) return false;
    return engine::EventSystem::current->TopHitAt(onScreen.Center()) == &go;
}

std::vector<engine::Button*> KeyboardControls::ReachableButtons() {
    std::vector<engine::Button*> out;
    if (!engine::World::current) return out;
    for (auto* button : engine::World::current->FindObjectsOfType<engine::Button>())
        if (Reachable(*button)) out.push_back(button);
    return out;
}

bool KeyboardControls::PressSingleButton() {
    engine::Button *single = nullptr, *preferred = nullptr;
    int count = 0, defaults = 0;
    for (auto* button : ReachableButtons()) {
        if (button->GetComponent<KeyboardIgnored>()) continue;
        single = button;
        ++count;
        if (button->GetComponent<KeyboardDefault>()) {
            preferred = button;
            ++defaults;
        }
    }
    engine::Button* press = count == 1 ? single : defaults == 1 ? preferred : nullptr;
    if (!press) return false;
    Press(*press);
    return true;
}

bool KeyboardControls::PressChoice(ChoiceMark::Side side) {
    const int digit = side == ChoiceMark::Side::Green ? 1 : 2;
    for (auto* button : ReachableButtons()) {
        auto* mark = button->GetComponent<ChoiceMark>();
        auto* numbered = button->GetComponent<KeyboardDigit>();
        if ((mark && mark->side == side) || (numbered && numbered->digit == digit)) {
            Press(*button);
            return true;
        }
    }
    return false;
}

namespace {

// The centre of the on-screen part of a thing of the world, when no interface lies over it.
std::optional<engine::Vec2> UncoveredCentre(const engine::GameObject& go) {
    auto rect = engine::ScreenRectOf(go);
    if (!rect) return std::nullopt;
    const engine::Rect onScreen = engine::ClipToScreen(*rect);
    if (onScreen.w <= 0 || onScreen.h <= 0) return std::nullopt;
    const engine::Vec2 centre = onScreen.Center();
    if (engine::EventSystem::current && engine::EventSystem::current->TopHitAt(centre)) return std::nullopt;
    return centre;
}

}  // namespace

bool KeyboardControls::InSightOfTheWorld(const engine::GameObject& go) {
    auto centre = UncoveredCentre(go);
    if (!centre) return false;
    for (engine::GameObject* hit = engine::ColliderTaps::PickAt(*centre); hit;) {
        if (hit == &go) return true;
        engine::Transform* up = hit->transform().parent();
        hit = up ? &up->gameObject() : nullptr;
    }
    return false;
}

// On screen, and a tap at its centre would not land on the interface; a thing tapped as it is
// must also be what the tap would reach in the world.
bool KeyboardControls::TapReachable(KeyboardTap& tap) {
    if (!tap.isActiveAndEnabled()) return false;
    if (tap.onKey) return UncoveredCentre(tap.gameObject()).has_value();
    return InSightOfTheWorld(tap.gameObject());
}

bool KeyboardControls::PressWorldThing() {
    if (!engine::World::current) return false;
    KeyboardTap* single = nullptr;
    int count = 0;
    for (auto* tap : engine::World::current->FindObjectsOfType<KeyboardTap>())
        if (TapReachable(*tap)) {
            single = tap;
            ++count;
        }
    if (count != 1) return false;
    if (single->onKey) {
        auto run = single->onKey;  // the call may remove the component
        run();
    } else {
        engine::ColliderTaps::Tap(single->gameObject());
    }
    return true;
}

void KeyboardControls::Update() {
    auto* input = engine::Input::current;
    if (!input) return;
    using engine::Key;
    // H works like the history's control: only while a tap could reach it (not over an ad or a
    // popup), and it closes the history again.
    if (input->KeyDown(Key::H))
        if (auto* history = HistoryUI::current.get()) {
            auto* control =
                history->openButton ? history->openButton->GetComponent<engine::Button>() : nullptr;
            if (history->isOpen() || (control && Reachable(*control))) history->Toggle();
        }
    // The focus moves first, so a key pressed in the same frame acts on where it now stands.
    // Up and Down scroll the history while it is open.
    const bool historyOpen = HistoryUI::current.get() && HistoryUI::current.get()->isOpen();
    if (input->KeyDown(Key::Tab)) focus_.Step(KeyboardFocus::Move::Next);
    if (input->KeyDown(Key::ShiftTab)) focus_.Step(KeyboardFocus::Move::Previous);
    if (input->KeyDown(Key::Left)) focus_.Step(KeyboardFocus::Move::Left);
    if (input->KeyDown(Key::Right)) focus_.Step(KeyboardFocus::Move::Right);
    if (!historyOpen && input->KeyDown(Key::Up)) focus_.Step(KeyboardFocus::Move::Up);
    if (!historyOpen && input->KeyDown(Key::Down)) focus_.Step(KeyboardFocus::Move::Down);
    if (input->KeyDown(Key::Space) || input->KeyDown(Key::Enter))
        if (!focus_.PressFocused() && !PressSingleButton()) PressWorldThing();
    if (input->KeyDown(Key::Digit1)) PressChoice(ChoiceMark::Side::Green);
    if (input->KeyDown(Key::Digit2)) PressChoice(ChoiceMark::Side::Red);
}

// After the frame's moves and tweens, so the frame sits where the control is drawn.
void KeyboardControls::LateUpdate() {
    focus_.DrawFrame();
}

void KeyboardControls::OnDestroy() {
    focus_.DestroyFrame();
}

}  // namespace verdict
