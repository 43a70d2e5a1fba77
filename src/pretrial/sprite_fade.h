// Alpha tweens on 3D sprites (speech balloons, tick marks on the board).
#pragma once

#include "platform/render/renderer.h"
#include "platform/tween/tween.h"

namespace verdict {

engine::Tween FadeSprite(engine::SpriteRenderer& sprite, float alpha, float seconds);

}  // namespace verdict
