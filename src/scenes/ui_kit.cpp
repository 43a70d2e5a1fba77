/*
 * Builds interface elements from code: a Place describes anchors, pivot and size, and the Make
 * functions create an object, apply the place and add the components. The larger pieces are made
 * from the smaller ones, and buttons and hints carry their words in a child named "Label". Shows,
 * Localized and MarkChoice then decorate a finished element, finding its words through LabelOf, so
 * they must run after the label exists.
 */
#include "scenes/ui_kit.h"

#include <algorithm>

#include "localization/localized_labels.h"
#include "localization/shown_text_kind.h"
#include "platform/core/rect_transform.h"
#include "scenes/tuning_file.h"
#include "ui/choice_mark.h"

namespace verdict::ui_kit {

using engine::Vec2;

// With stretched anchors the size is added to the parent's, so it is negative to shrink: an inset
// of 12 in a parent 400 wide leaves 376.
Place Place::Fill(float inset) {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}};
}
Place Place::Center(Vec2 position, Vec2 size) {
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size};
}
// The offset counts downwards from the top edge, hence the changed sign: 30 places the element's
// upper edge 30 px below it.
Place Place::Top(Vec2 offset, Vec2 size) {
    return {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {offset.x, -offset.y}, size};
}
Place Place::Bottom(Vec2 offset, Vec2 size) {
    return {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, offset, size};
}
Place Place::TopStretch(float height, float inset) {
    return {{0, 1}, {1, 1}, {0.5f, 1}, {0, -inset}, {-2 * inset, height}};
}
Place Place::BottomStretch(float height, float inset) {
    return {{0, 0}, {1, 0}, {0.5f, 0}, {0, inset}, {-2 * inset, height}};
}
// The pivot is the middle even when the anchor is an edge, so `position` leads to the element's
// centre.
Place Place::At(Vec2 anchor, Vec2 position, Vec2 size) {
    return {anchor, anchor, {0.5f, 0.5f}, position, size};
}

void Apply(engine::RectTransform& rt, const Place& p) {
    rt.anchorMin = p.anchorMin;
    rt.anchorMax = p.anchorMax;
    rt.pivot = p.pivot;
    rt.anchoredPosition = p.position;
    rt.sizeDelta = p.size;
}

engine::GameObject* MakeCanvas(std::string name, int sortingOrder, engine::Transform* parent) {
    auto* go = engine::GameObject::CreateUI(std::move(name), parent);
    go->rectTransform()->Stretch();
    go->AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    return go;
}

engine::GameObject* MakeElement(std::string name, engine::GameObject* parent, const Place& place) {
    auto* go = engine::GameObject::CreateUI(std::move(name), parent ? &parent->transform() : nullptr);
    Apply(*go->rectTransform(), place);
    return go;
}

engine::GameObject* MakeImage(std::string name, engine::GameObject* parent, const Place& place,
                              engine::Color color, std::string sprite) {
    auto* go = MakeElement(std::move(name), parent, place);
    auto& image = go->AddComponent<engine::Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    return go;
}

// The tuning is read once, on the first call, and kept for the rest of the run. With a ratio of
// 0.6 and a smallest size of 20, a 44 px font may shrink to 26.4 and a 30 px one to 20. The outer
// minimum keeps a 16 px font at 16 instead of giving a limit above its own size.
float ShrinkLimit(float fontSize) {
    static const TextFitTuning tuning = ReadTuningFile<TextFitTuning>("tuning/text.json");
    return std::min(fontSize, std::max(fontSize * tuning.shrinkTo, tuning.smallestSize));
}

engine::GameObject* MakeText(std::string name, engine::GameObject* parent, const Place& place,
                             std::string text, float fontSize, engine::Color color,
                             engine::Text::Align align) {
    auto* go = MakeElement(std::move(name), parent, place);
    auto& t = go->AddComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    t.minFontSize = ShrinkLimit(fontSize);
    t.color = color;
    t.alignment = align;
    return go;
}

engine::GameObject* MakeButton(std::string name, engine::GameObject* parent, const Place& place,
                               std::string label, engine::Color color, float fontSize,
                               std::function<void()> onClick) {
    auto* go = MakeImage(std::move(name), parent, place, color);
    auto& button = go->AddComponent<engine::Button>();
    // An empty function is left out, so a button may be made without an action and given one
    // later.
    if (onClick) button.onClick.AddListener(std::move(onClick));
    MakeText("Label", go, Place::Fill(12), std::move(label), fontSize);
    return go;
}

engine::GameObject* MakeHint(std::string name, engine::GameObject* parent, const Place& place,
                             std::string text, float fontSize, engine::Color color) {
    constexpr engine::Color kBacking{0.05f, 0.05f, 0.08f, 0.7f};
    auto* go = MakeImage(std::move(name), parent, place, kBacking, "rounded");
    // Hints lie over other things, so touches pass through the backing.
    go->GetComponent<engine::Image>()->raycastTarget = false;
    MakeText("Label", go, Place::Fill(10), std::move(text), fontSize, color);
    return go;
}

// Prefers the child that MakeButton and MakeHint create, and otherwise takes a Text found below
// the object. Null gives null.
engine::Text* LabelOf(engine::GameObject* button) {
    if (!button) return nullptr;
    if (auto* label = button->transform().Find("Label"))
        return label->gameObject().GetComponent<engine::Text>();
    return button->GetComponentInChildren<engine::Text>(true);
}

// A Text on the object itself comes before its label. The object is returned even when no text was
// found, so calls can be nested.
engine::GameObject* Shows(engine::GameObject* object, std::string kind) {
    if (!object) return object;
    engine::Text* text = object->GetComponent<engine::Text>();
    if (!text) text = LabelOf(object);
    Shows(text, std::move(kind));
    return object;
}

engine::Text* Shows(engine::Text* text, std::string kind) {
    if (text) text->gameObject().AddComponent<ShownTextKind>().kind = std::move(kind);
    return text;
}

// The English words serve as the key for the translation. Null, or an object without a text, is
// returned unchanged.
engine::GameObject* Localized(engine::GameObject* textObject, std::string english) {
    if (!textObject) return textObject;
    auto* text = textObject->GetComponent<engine::Text>();
    if (!text) text = LabelOf(textObject);
    if (!text) return textObject;
    auto& label = text->gameObject().AddComponent<LocalizedLabelUiText>();
    label.labelKey = std::move(english);
    label.ShowNow();  // translated before it is ever drawn
    return textObject;
}

// Returns the disc, not the button, except that a null button gives null.
engine::GameObject* MarkChoice(engine::GameObject* button, ChoiceSide side) {
    if (!button) return button;
    const bool green = side == ChoiceSide::Green;
    button->AddComponent<ChoiceMark>().side = green ? ChoiceMark::Side::Green : ChoiceMark::Side::Red;
    auto* rect = button->rectTransform();
    const float height = rect ? rect->sizeDelta.y : 120;
    // A button 175 high gives 87.5, cut to 84; the margin is then 25.2 and the disc's centre lies
    // 67.2 from the left edge.
    const float icon = std::clamp(height * 0.5f, 48.f, 84.f);
    const float margin = std::max(18.f, icon * 0.3f);
    // A light disc under the tick or cross keeps the shape clear on either colour.
    auto* mark =
        MakeImage("ChoiceIcon", button, Place::At({0, 0.5f}, {margin + icon * 0.5f, 0}, {icon, icon}),
                  engine::Color::White(), "circle");
    // Inset by 16 percent on each side, so a disc of 84 holds a glyph about 57 wide.
    auto* glyph = MakeImage("Glyph", mark, Place::Fill(icon * 0.16f), engine::Color::White(),
                            green ? "check" : "cross");
    for (auto* go : {mark, glyph})
        if (auto* image = go->GetComponent<engine::Image>()) {
            // The icon must not take the touch away from the button beneath it.
            image->raycastTarget = false;
            image->preserveAspect = true;
        }
    if (auto* label = LabelOf(button)) {
        // The label keeps clear of the icon; it centres in the room that is left.
        const float inset = margin * 2 + icon;
        // Moves the left edge alone, and only inwards: the 12 from MakeButton becomes 134.4 for an
        // icon of 84, while a larger inset would stay.
        label->rectTransform()->SetOffsetMin(
            {std::max(inset, label->rectTransform()->offsetMin().x), label->rectTransform()->offsetMin().y});
    }
    return mark;
}

}  // namespace verdict::ui_kit
