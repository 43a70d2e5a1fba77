/*
 * Builds a speech balloon from two objects: a sprite in the scene, hung from the speaker or the
 * root, and a text on a canvas that the balloons of one root share. The text is anchored to the
 * sprite and so follows it. FacesCamera can keep the sprite turned to the view.
 */
#include "scenes/talk_balloon.h"

#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "scenes/pretrial_scene_kit.h"
#include "scenes/ui_kit.h"

namespace verdict {

namespace {
constexpr int kTextsSortingOrder = 3;  // over the 3D scene, under the dialogue and the HUD
constexpr int kBalloonSortingOrder = 5;
constexpr engine::Color kInk{0.1f, 0.1f, 0.14f, 1};
constexpr engine::Vec2 kTextBox{900, 360};  // canvas px before scaling: the box keeps this shape
}  // namespace

TalkBalloon MakeTalkBalloon(engine::GameObject& root, const TalkBalloonDef& def) {
    auto* balloon = pretrial_kit::Node("Balloon", def.parent ? def.parent : &root, def.position, def.euler);
    auto& sprite = balloon->AddComponent<engine::SpriteRenderer>();
    sprite.sprite = "speech_balloon";
    sprite.size = def.size;
    sprite.color = {1, 1, 1, 0};
    sprite.sortingOrder = kBalloonSortingOrder;
    if (def.faceCamera) balloon->AddComponent<FacesCamera>();

    auto* canvas = root.transform().Find("TalkTexts");
    auto* texts = canvas ? &canvas->gameObject()
                         : ui_kit::MakeCanvas("TalkTexts", kTextsSortingOrder, &root.transform());
    auto* text = ui_kit::MakeText(def.textName, texts, ui_kit::Place::Center({0, 0}, kTextBox), "",
                                  def.fontSize, kInk);
    ui_kit::Shows(text, def.kind);
    auto& anchor = text->AddComponent<pretrial_kit::WorldAnchoredElement>();
    anchor.target = &balloon->transform();
    // A balloon 0.9 high lifts the text by 0.063.
    anchor.offset = {0, def.size.y * 0.07f, 0};  // the middle of the balloon above its tail
    // At a width of 1.6 the 900 x 360 box covers 0.64 in height.
    anchor.worldWidth = def.textWidth;
    return {balloon, text->GetComponent<engine::Text>()};
}

void FacesCamera::Turn() {
    // Copies the camera's rotation instead of aiming at its position, so the sprite stays parallel
    // to the screen even off centre. Without a main camera it keeps its last rotation.
    if (auto* camera = engine::Camera::main()) transform().SetRotation(camera->transform().rotation());
}

}  // namespace verdict
