#include "pretrial/sprite_fade.h"

#include "platform/tween/tweens.h"

namespace verdict {

engine::Tween FadeSprite(engine::SpriteRenderer& sprite, float alpha, float seconds) {
    engine::Handle<engine::SpriteRenderer> target(&sprite);
    return engine::To([target] { return target ? target->color.a : 0.f; },
                      [target](float a) {
                          if (target) target->color.a = a;
                      },
                      alpha, seconds)
        .SetTarget(sprite);
}

}  // namespace verdict
