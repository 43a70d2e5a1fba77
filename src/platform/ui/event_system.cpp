/*
 * Runs one pointer press from start to release. Process picks one step per frame: Press hit-tests
 * a fresh draw list and stores the button, slider and handler it found, Drag and Release then work
 * on those stored handles wherever the pointer has gone, and only the click on release hit-tests
 * again. The handles are looked up anew in each step because the components may be destroyed while
 * the pointer is held. Callbacks into game code go through Guarded, so an exception doesn't cut
 * the step short.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/widgets.h"

namespace engine {

namespace {

// Interactable in every enabled canvas group above (the object's own included).
bool GroupsAllowInteraction(const GameObject& go) {
    // A single enabled group with interactable off, at any height, is enough to refuse; a group
    // nearer to the object can't allow it again.
    for (const Transform* t = &go.transform(); t; t = t->parent())
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

// The error is reported against the component and the caller carries on: a throw in OnPointerUp
// still leaves the button its click. Something thrown that is no std::exception is reported with a
// null pointer.
template <class F>
void Guarded(Component& c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        World::ReportCallbackError(c, what, &e);
    } catch (...) {
        World::ReportCallbackError(c, what, nullptr);
    }
}

// Disabled components are passed over, so Resolve keeps climbing past an object whose only button
// is disabled.
template <class T>
T* EnabledOn(const GameObject& go) {
    for (T* c : go.GetComponents<T>())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

}  // namespace

EventSystem::Target EventSystem::Resolve(const std::vector<DrawItem>& list, Vec2 p) {
    Target target;
    const std::optional<size_t> index = TopHitIndex(list, p);
    if (!index) return target;
    Graphic* graphic = list[*index].graphic.get();
    if (!graphic) return target;
    // Set before the climb, so a graphic with no handler above it still counts as hit.
    target.graphicObject = &graphic->gameObject();
    for (Transform* t = &graphic->transform(); t; t = t->parent()) {
        GameObject& go = t->gameObject();
        target.button = EnabledOn<Button>(go);
        target.slider = EnabledOn<Slider>(go);
        target.handler = EnabledOn<PointerHandler>(go);
        // The climb ends at the first object with any of the three, and all it carries are
        // returned together. A button that is not interactable ends it too, so the press doesn't
        // pass to a slider higher up.
        if (target.button || target.slider || target.handler) {
            target.handlerObject = &go;
            break;
        }
    }
    return target;
}

GameObject* EventSystem::TopHitAt(Vec2 p) const {
    if (!World::current) return nullptr;
    Target t = Resolve(BuildDrawList(*World::current), p);
    return t.handlerObject ? t.handlerObject : t.graphicObject;
}

Button* EventSystem::pressedButton() const {
    return pressedButton_.get();
}

void EventSystem::Process(Input& input) {
    if (input.pointerDown()) {
        Press(input.pointerPosition());
    } else if (input.pointerHeld()) {
        Drag(input);
    } else if (input.pointerUp()) {
        Release(input.pointerPosition());
    } else {
        overUi_ = false;
    }
}

void EventSystem::Press(Vec2 position) {
    if (Button* old = pressedButton_.get()) old->pressed = false;  // a press that never saw its release
    // Cleared before the hit test, so a press that lands on nothing can't drag or click what the
    // last one held.
    pressedButton_ = nullptr;
    draggedSlider_ = nullptr;
    handler_ = nullptr;

    Target target = World::current ? Resolve(BuildDrawList(*World::current), position) : Target{};
    // overUi_ answers for this frame; pressTaken_ remembers the answer for the rest of the press.
    pressTaken_ = overUi_ = target.graphicObject != nullptr;
    if (Button* b = target.button; b && b->IsInteractable()) {
        b->pressed = true;
        pressedButton_ = b;
    }
    if (Slider* s = target.slider; s && s->interactable && GroupsAllowInteraction(s->gameObject())) {
        draggedSlider_ = s;
        SetSliderFromPointer(*s, position);
    }
    if (PointerHandler* h = target.handler) {
        // Stored before the callback, so the handler still hears the drag and release if
        // OnPointerDown throws.
        handler_ = h;
        Guarded(*h, "OnPointerDown", [&] { h->OnPointerDown(position); });
    }
}

void EventSystem::Drag(const Input& input) {
    // Where the press began decides, not where the pointer is now: dragging off a slider keeps the
    // press with the interface.
    overUi_ = pressTaken_;
    if (input.pointerDelta() == Vec2{}) return;
    Vec2 position = input.pointerPosition();
    // Checked again on each move, since the slider or a group above it may have been switched off
    // during the drag.
    if (Slider* s = draggedSlider_.get();
        s && s->isActiveAndEnabled() && s->interactable && GroupsAllowInteraction(s->gameObject()))
        SetSliderFromPointer(*s, position);
    if (PointerHandler* h = handler_.get(); h && h->isActiveAndEnabled())
        Guarded(*h, "OnPointerDrag", [&] { h->OnPointerDrag(position); });
}

void EventSystem::Release(Vec2 position) {
    overUi_ = pressTaken_;
    pressTaken_ = false;
    // The members are emptied before any callback runs, so game code called from here already
    // finds no press in progress.
    Handle<Button> button = std::exchange(pressedButton_, nullptr);
    Handle<PointerHandler> handler = std::exchange(handler_, nullptr);
    draggedSlider_ = nullptr;

    if (PointerHandler* h = handler.get(); h && h->isActiveAndEnabled())
        Guarded(*h, "OnPointerUp", [&] { h->OnPointerUp(position); });
    // Read only after OnPointerUp, which may have destroyed the button.
    Button* b = button.get();
    if (!b) return;
    // Reset before the checks below, so a release elsewhere also lifts the button.
    b->pressed = false;
    // A click needs the release over the same button, still interactable.
    Target target = World::current ? Resolve(BuildDrawList(*World::current), position) : Target{};
    if (target.button != b || !b->isActiveAndEnabled() || !b->IsInteractable()) return;
    Guarded(*b, "onClick", [&] { b->onClick.Invoke(); });
}

void EventSystem::SetSliderFromPointer(Slider& slider, Vec2 position) {
    RectTransform* rt = slider.gameObject().rectTransform();
    if (!rt) return;
    Rect r = rt->CanvasRect();
    // Written this way round to turn away a NaN width as well as zero or less, before the
    // division.
    if (!(r.w > 0)) return;
    // With the rectangle at x 100 and 200 wide, a pointer at 150 gives t = 0.25, which is 2.5 on a
    // slider from 0 to 10. Beyond the edges the value stays at the nearer end.
    float t = std::clamp((position.x - r.x) / r.w, 0.f, 1.f);
    Guarded(slider, "onValueChanged", [&] { slider.SetValue(Lerp(slider.minValue, slider.maxValue, t)); });
}

}  // namespace engine
