// Tweens of interface widgets: layout position, colour, alpha, fill amount, slider value.
#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/widgets.h"

namespace engine {

namespace {

// Touches the alpha channel alone, so red, green and blue keep whatever other code gives them
// during a fade.
struct AlphaAccess {
    Graphic* g;
    float Get() const { return g->color.a; }
    void Set(float a) const { g->color.a = a; }
};

// Writes are clamped because Back and Elastic eases leave 0..1: an OutBack fill from 0 to 1 peaks
// near 1.1 and is stored as 1.
struct FillAccess {
    Image* image;
    float Get() const { return image->fillAmount; }
    void Set(float v) const { image->fillAmount = std::clamp(v, 0.f, 1.f); }
};

// Goes through the slider's own accessors rather than a field, so SetValue has the say over each
// value written.
struct SliderAccess {
    Slider* slider;
    float Get() const { return slider->value(); }
    void Set(float v) const { slider->SetValue(v); }
};

// T is named by the callers and Access is deduced. The access holds a raw pointer to the same
// widget that is passed as the target, so the two must always be given together.
template <class T, class Access>
Tween Property(const Component& target, Access access, T to, float duration) {
    return detail::AddTween(std::make_unique<PropertyTrack<T, Access>>(access, to), duration,
                            TweenTarget::Of(target));
}

}  // namespace

Tween DoAnchorPos(RectTransform& rect, Vec2 to, float duration) {
    return Property<Vec2>(rect, FieldAccess<RectTransform, Vec2>{&rect, &RectTransform::anchoredPosition}, to,
                          duration);
}
Tween DoColor(Graphic& graphic, Color to, float duration) {
    return Property<Color>(graphic, FieldAccess<Graphic, Color>{&graphic, &Graphic::color}, to, duration);
}
Tween DoFade(Graphic& graphic, float alpha, float duration) {
    return Property<float>(graphic, AlphaAccess{&graphic}, alpha, duration);
}
Tween DoFade(CanvasGroup& group, float alpha, float duration) {
    return Property<float>(group, FieldAccess<CanvasGroup, float>{&group, &CanvasGroup::alpha}, alpha,
                           duration);
}
Tween DoFillAmount(Image& image, float to, float duration) {
    return Property<float>(image, FillAccess{&image}, to, duration);
}
Tween DoValue(Slider& slider, float to, float duration) {
    return Property<float>(slider, SliderAccess{&slider}, to, duration);
}

}  // namespace engine
