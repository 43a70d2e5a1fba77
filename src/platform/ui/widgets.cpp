// Sections: Graphic · Button · Slider
#include "platform/ui/widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/log/log.h"

namespace engine {

namespace {

// Every enabled canvas group on this object and above it, nearest first.
template <class Visit>
void ForEachCanvasGroupAbove(const Component& c, Visit visit) {
    // The walk starts at the component's own object, so a group beside a graphic or button counts
    // as well. Disabled groups are passed over.
    for (Transform* t = &c.transform(); t; t = t->parent())
        if (auto* group = t->gameObject().GetComponent<CanvasGroup>(); group && group->enabled())
            visit(*group);
}

}  // namespace

// --- Graphic ---

RectTransform* Graphic::rectTransform() const {
    return gameObject().rectTransform();
}

float Graphic::EffectiveAlpha() const {
    float a = color.a;
    ForEachCanvasGroupAbove(*this, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

// --- Button ---

bool Button::IsInteractable() const {
    bool result = interactable;
    ForEachCanvasGroupAbove(*this, [&](const CanvasGroup& g) { result = result && g.interactable; });
    return result;
}

// --- Slider ---

namespace {

float Conform(const Slider& s, float v) {
    // Sorting the bounds lets a slider run backwards, since std::clamp requires its low bound not
    // to exceed the high one.
    float lo = std::min(s.minValue, s.maxValue), hi = std::max(s.minValue, s.maxValue);
    v = std::clamp(v, lo, hi);
    return s.wholeNumbers ? std::round(v) : v;
}

}  // namespace

void Slider::SetValue(float v) {
    float before = value_;
    SetValueWithoutNotify(v);
    // The stored values are compared, not the requested one: with whole numbers, going from 2 to
    // 2.3 stores 2 again and stays silent.
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    // NaN would pass through the clamp and be stored, so it is stopped here.
    if (std::isnan(v)) {
        Log::Warn("Slider {} was given no number; it keeps {}", gameObject().Path(), value_);
        return;
    }
    value_ = Conform(*this, v);
    if (RectTransform* fill = fillRect.get()) fill->anchorMax.x = normalizedValue();
}

float Slider::normalizedValue() const {
    float range = maxValue - minValue;
    // Reversed bounds still work: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25. Equal
    // bounds give 0 instead of a division by zero.
    return range == 0 ? 0.f : std::clamp((value_ - minValue) / range, 0.f, 1.f);
}

}  // namespace engine
