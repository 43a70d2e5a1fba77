// Where an object is on screen, for the automation driver: it taps what a person could see.
#pragma once

#include <optional>

#include "platform/core/math.h"

namespace engine {

class GameObject;

// Canvas-space rectangle of an object: the canvas rect of an interface element, or the
// projected bounds of a 3D object through the main camera (its renderer, else its collider,
// else the renderers below it). None when there is nothing to measure, no main camera, or the
// object lies wholly behind the camera. Projected bounds are not clipped to the screen.
std::optional<Rect> ScreenRectOf(const GameObject& object);

// Active and on screen: an interface element drawn in an active canvas with an effective
// alpha above 0.01 (its own graphic, else any graphic below it); a 3D object in front of the
// main camera and inside the screen, with a visible renderer or an enabled collider.
bool IsVisibleOnScreen(const GameObject& object);

// The part of a canvas rectangle that lies on the screen (may be empty).
Rect ClipToScreen(Rect rect);

}  // namespace engine
