// Interface widgets. They are models: the window backend draws them and the event system
// hit-tests them, in the same order (see ui/draw_list.h).
//
// Sections: Canvas · CanvasGroup · Graphic · Image · Text · Button · Slider
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace engine {

class RectTransform;
struct TextLayout;

// Top of an interface hierarchy, drawn over the 3D scene; higher sorting orders are in front.
// A canvas below another one is part of it, unless it overrides the sorting: then it and its
// subtree draw (and take taps) at its own sortingOrder, like a popup over every screen.
class Canvas : public Component {
public:
    int sortingOrder = 0;
    bool overrideSorting = false;  // only matters below another canvas
};

// Fades and blocks a whole subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1;             // multiplies every graphic below
    bool interactable = true;    // buttons below accept presses
    bool blocksRaycasts = true;  // graphics below can be hit at all
};

// Something drawn in a rectangle: an image or a text.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;  // hit-testable (the event system stops at the first hit)

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    RectTransform* rectTransform() const;
    // Alpha after every canvas group above it.
    float EffectiveAlpha() const;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    std::string sprite;  // sprite name; empty draws a plain rectangle of `color`
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  // 0..1, used when type is Filled
    int fillOrigin = 0;    // horizontal: 0 left, 1 right; radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    bool preserveAspect = false;
};

class Text : public Graphic {
public:
    enum class Align {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    std::string text;
    std::string font;       // font name from the language table; empty: the default font
    float fontSize = 48;    // reference pixels
    float minFontSize = 0;  // a text too big for its box shrinks down to this; 0: never shrinks
    Align alignment = Align::MiddleCenter;
    bool richText = true;  // <b>, <i>, <color=#rrggbb>, <size=n> tags
    bool wrap = true;
    bool bold = false;
    float lineSpacing = 1;
    int maxVisibleCharacters = -1;  // typewriter: characters shown (tags not counted); -1 all

    Text() { raycastTarget = false; }
    // The text as a person sees it: tags removed, cut at maxVisibleCharacters.
    std::string VisibleText() const;
    // Number of visible characters of the whole text (tags not counted, UTF-8 aware).
    int VisibleLength() const;
    // The text laid out in its own box (local units, before any scale), fitted as it is drawn.
    const TextLayout& Layout() const;
    bool Fits() const;
};

class Button : public Component {
public:
    bool interactable = true;
    Event<> onClick;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    bool pressed = false;  // held down by the pointer (set by the event system)

    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
};

class Slider : public Component {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Event<float> onValueChanged;
    Handle<RectTransform> fillRect;  // stretched from the left to the value (a child)

    float value() const { return value_; }
    void SetValue(float v);  // clamps, rounds, notifies on change
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;

private:
    float value_ = 0;
};

}  // namespace engine
