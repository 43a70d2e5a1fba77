// Small builders for interface hierarchies, used by the scene and prefab builders.
//
//   auto* canvas = ui_kit::MakeCanvas("HUD", 10);
//   auto* play = ui_kit::MakeButton("Play", canvas, ui_kit::Place::Bottom({0, 200}, {600, 180}),
//                                   Localize(InterfaceText::Get("lobby.play")));
#pragma once

#include <functional>
#include <string>

#include "platform/core/game_object.h"
#include "platform/store/json_reader.h"
#include "platform/ui/widgets.h"

namespace verdict::ui_kit {

// Where an element sits inside its parent: anchors, pivot, position and size (canvas units).
struct Place {
    engine::Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 position{};      // anchored position
    engine::Vec2 size{100, 100};  // size delta (the size itself for point anchors)

    static Place Fill(float inset = 0);  // stretched over the parent
    static Place Center(engine::Vec2 position, engine::Vec2 size);
    static Place Top(engine::Vec2 offset, engine::Vec2 size);     // anchored to the top centre
    static Place Bottom(engine::Vec2 offset, engine::Vec2 size);  // anchored to the bottom centre
    static Place TopStretch(float height, float inset = 0);       // a bar along the top
    static Place BottomStretch(float height, float inset = 0);
    static Place At(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
};

void Apply(engine::RectTransform& rt, const Place& place);

// A full-screen canvas at the top of the hierarchy (or under parent).
engine::GameObject* MakeCanvas(std::string name, int sortingOrder, engine::Transform* parent = nullptr);
// An empty interface element.
engine::GameObject* MakeElement(std::string name, engine::GameObject* parent, const Place& place);
// An image (a plain colour rectangle when sprite is empty).
engine::GameObject* MakeImage(std::string name, engine::GameObject* parent, const Place& place,
                              engine::Color color, std::string sprite = {});
// How far a text may shrink to fit its box (data/tuning/text.json): a share of its size, but not
// below a size that still reads on a phone.
struct TextFitTuning {
    float shrinkTo = 0.6f;
    float smallestSize = 26;  // canvas px
    void ReadFields(engine::JsonFields& f) {
        f.Field("shrinkTo", shrinkTo);
        f.Field("smallestSize", smallestSize);
    }
};
float ShrinkLimit(float fontSize);

// A text; `text` is shown as given (localize before). It shrinks to fit its box down to
// ShrinkLimit(fontSize), else wraps.
engine::GameObject* MakeText(std::string name, engine::GameObject* parent, const Place& place,
                             std::string text, float fontSize = 48,
                             engine::Color color = engine::Color::White(),
                             engine::Text::Align align = engine::Text::Align::MiddleCenter);
// A button: an image with a Button and a text child named "Label" (its first child).
engine::GameObject* MakeButton(std::string name, engine::GameObject* parent, const Place& place,
                               std::string label, engine::Color color = {0.2f, 0.45f, 0.85f, 1},
                               float fontSize = 52, std::function<void()> onClick = {});
// A hint: its text (child "Label", localizable like a button's) on a dark rounded backing that
// keeps it readable over paper, desk or scene alike. Takes no taps.
engine::GameObject* MakeHint(std::string name, engine::GameObject* parent, const Place& place,
                             std::string text, float fontSize, engine::Color color);
// The label text of a button made by MakeButton.
engine::Text* LabelOf(engine::GameObject* button);
// Marks the text of `object` (or its button label) as showing content of `kind` (see
// localization/shown_text_kind.h). Returns object.
engine::GameObject* Shows(engine::GameObject* object, std::string kind);
engine::Text* Shows(engine::Text* text, std::string kind);

// Shows `english` on the text of `textObject` in the current language, and again after every
// run-time language switch. Returns textObject.
engine::GameObject* Localized(engine::GameObject* textObject, std::string english);

// Marks a button as the green or the red side of a choice: the keys 1 and 2 find it, and it gets
// the side's icon (a tick or a cross) at its left end, with its label kept clear of the icon,
// so the two never differ by colour alone.
enum class ChoiceSide { Green, Red };
engine::GameObject* MarkChoice(engine::GameObject* button, ChoiceSide side);

}  // namespace verdict::ui_kit
