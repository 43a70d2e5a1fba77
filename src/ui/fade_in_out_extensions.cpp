/*
 * Starts alpha tweens on images and texts and gives the caller a routine that lasts as long as
 * they do. The three overloads start their tweens through FadeOne before they wait, and differ in
 * which objects they hand to it. The wait is not tied to the tweens themselves: it just uses the
 * same duration.
 */
#include "ui/fade_in_out_extensions.h"

#include "platform/tween/tweens.h"
#include "platform/ui/widgets.h"

namespace verdict {

void FadeInOutExtensions::FadeOne(engine::GameObject& obj, float fadeValue, float duration) {
    if (auto* image = obj.GetComponent<engine::Image>()) engine::DoFade(*image, fadeValue, duration);
    if (auto* text = obj.GetComponent<engine::Text>()) engine::DoFade(*text, fadeValue, duration);
}

engine::Routine FadeInOutExtensions::FadeInOutObject(engine::Handle<engine::GameObject> obj, float fadeValue,
                                                     float duration, bool isChild) {
    // FadeOne looks at each child alone, so a text nested inside a child button keeps its alpha.
    if (auto* go = obj.get())
        for (engine::Transform* child : go->transform().children())
            FadeOne(child->gameObject(), fadeValue, duration);
    co_await engine::WaitRealtime{duration};
    // Resolved again because obj may have been destroyed during the wait; the pointer from before
    // it must not be reused.
    if (auto* go = obj.get())
        if (auto* button = go->GetComponentInChildren<engine::Button>(true)) button->SetEnabled(true);
}

engine::Routine FadeInOutExtensions::FadeInOutObject(engine::Handle<engine::GameObject> obj, float fadeValue,
                                                     float duration) {
    if (auto* go = obj.get()) FadeOne(*go, fadeValue, duration);
    co_await engine::WaitRealtime{duration};
}

// The list is taken by value, so the coroutine holds its own copy and the caller's vector may go
// away.
engine::Routine FadeInOutExtensions::FadeInOutObject(std::vector<engine::Handle<engine::GameObject>> objArray,
                                                     float fadeValue, float duration) {
    for (auto& obj : objArray)
        if (auto* go = obj.get()) FadeOne(*go, fadeValue, duration);
    co_await engine::WaitRealtime{duration};
}

}  // namespace verdict
