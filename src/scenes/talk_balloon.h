// A talker's speech balloon in a 3D scene: a balloon sprite (clear until the dialogue runner
// fades it in) with its tail at the bottom pointing down at the speaker, and its text, an
// interface element kept inside the balloon as the main camera sees it ("TalkTexts/<textName>"
// under the root). A balloon that faces the camera never tilts, so the upright text always sits
// inside it, wherever the speaker walks.
//
//   MakeTalkBalloon(root, {.textName = "SecretaryText", .parent = secretary, .position = {0, 2.3f, 0},
//                          .faceCamera = true, .size = {1.8f, 0.9f}, .textWidth = 1.6f});
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/widgets.h"

namespace verdict {

struct TalkBalloonDef {
    std::string textName;
    std::string kind = "line";  // what it says, for the text checks (localization/shown_text_kind.h)
    engine::GameObject* parent = nullptr;  // the speaker, to move with them; the root when empty
    engine::Vec3 position{};               // local to the parent
    engine::Vec3 euler{};                  // the sprite faces its local -Z: turn it to the camera
    bool faceCamera = false;               // turned to the main camera every frame instead
    engine::Vec2 size{1, 0.5f};            // world units
    float textWidth = 1;                   // world units the text's box covers
    float fontSize = 50;                   // canvas px before the text is scaled to its width
};

struct TalkBalloon {
    engine::GameObject* balloon = nullptr;
    engine::Text* text = nullptr;
};

TalkBalloon MakeTalkBalloon(engine::GameObject& root, const TalkBalloonDef& def);

// Keeps its object turned the way the main camera looks, so a sprite on it faces the camera square.
class FacesCamera : public engine::Component {
protected:
    void OnEnable() override { Turn(); }
    void LateUpdate() override { Turn(); }

private:
    void Turn();
};

}  // namespace verdict
