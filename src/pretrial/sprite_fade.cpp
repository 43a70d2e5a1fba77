/*
 * Tweens only the alpha of a sprite's color, through a getter and setter that leave the other
 * channels unchanged.
 */
#include "pretrial/sprite_fade.h"

#include "platform/tween/tweens.h"

namespace verdict {

engine::Tween FadeSprite(engine::SpriteRenderer& sprite, float alpha, float seconds) {
    engine::SpriteRenderer* target = &sprite;
    return engine::To(
        sprite, [target] { return target->color.a; }, [target](float a) { target->color.a = a; }, alpha,
        seconds);
}

}  // namespace verdict
