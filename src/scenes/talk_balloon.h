// A talker's speech balloon in a 3D scene: a balloon sprite (clear until the dialogue runner
// fades it in) and its text, an interface element kept over the balloon as the main camera sees
// it ("TalkTexts/<textName>" under the root).
#pragma once

#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/widgets.h"

namespace verdict {

struct TalkBalloonDef {
    std::string textName;
    std::string kind = "line";   // what it says, for the text checks (localization/shown_text_kind.h)
    engine::Vec3 position{};     // local to the root
    engine::Vec3 euler{};        // the sprite faces its local -Z: turn it to the camera
    engine::Vec2 size{1, 0.5f};  // world units
    float textWidth = 1;         // world units the text's box covers
    float fontSize = 50;         // canvas px before the text is scaled to its width
};

struct TalkBalloon {
    engine::GameObject* balloon = nullptr;
    engine::Text* text = nullptr;
};

TalkBalloon MakeTalkBalloon(engine::GameObject& root, const TalkBalloonDef& def);

}  // namespace verdict
