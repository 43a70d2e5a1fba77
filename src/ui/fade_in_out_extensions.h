// FadeInOutExtensions: fades groups of images and texts to an alpha, as routines the caller runs
// with StartCoroutine. Each fade waits its duration in real time, so it ends on time even while
// the game is paused. The objects are held by handle: one destroyed meanwhile is skipped.
#pragma once

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/handle.h"
#include "platform/time/routine.h"

namespace verdict {

struct FadeInOutExtensions {
    // Fades the direct children of obj, waits, then enables the first button found on obj or below
    // it (whether the fade went in or out). isChild has no effect.
    static engine::Routine FadeInOutObject(engine::Handle<engine::GameObject> obj, float fadeValue,
                                           float duration, bool isChild);
    // Fades obj itself, then waits.
    static engine::Routine FadeInOutObject(engine::Handle<engine::GameObject> obj, float fadeValue,
                                           float duration);
    // Fades each object itself, all at once, then waits.
    static engine::Routine FadeInOutObject(std::vector<engine::Handle<engine::GameObject>> objArray,
                                           float fadeValue, float duration);

    // Starts the alpha tweens of one object: its image and its text, when it has them.
    static void FadeOne(engine::GameObject& obj, float fadeValue, float duration);
};

}  // namespace verdict
