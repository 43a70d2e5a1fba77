#include "scenes/talk_balloon.h"

#include "platform/render/renderer.h"
#include "scenes/pretrial_scene_kit.h"
#include "scenes/ui_kit.h"

namespace verdict {

namespace {
constexpr int kTextsSortingOrder = 3;  // over the 3D scene, under the dialogue and the HUD
constexpr int kBalloonSortingOrder = 5;
constexpr engine::Color kInk{0.1f, 0.1f, 0.14f, 1};
}  // namespace

TalkBalloon MakeTalkBalloon(engine::GameObject& root, const TalkBalloonDef& def) {
    auto* balloon = pretrial_kit::Node("Balloon", &root, def.position, def.euler);
    auto& sprite = balloon->AddComponent<engine::SpriteRenderer>();
    sprite.sprite = "speech_balloon";
    sprite.size = def.size;
    sprite.color = {1, 1, 1, 0};
    sprite.sortingOrder = kBalloonSortingOrder;

    auto* canvas = ui_kit::MakeCanvas("TalkTexts", kTextsSortingOrder, &root.transform());
    auto* text = ui_kit::MakeText(def.textName, canvas, ui_kit::Place::Center({0, 0}, {900, 360}), "",
                                  def.fontSize, kInk);
    ui_kit::Shows(text, def.kind);
    auto& anchor = text->AddComponent<pretrial_kit::WorldAnchoredElement>();
    anchor.target = &balloon->transform();
    anchor.offset = {0, def.size.y * 0.07f, 0};  // the middle of the balloon above its tail
    anchor.worldWidth = def.textWidth;
    return {balloon, text->GetComponent<engine::Text>()};
}

}  // namespace verdict
