// How much of the 3D scene the interface hides: opaque plain images that span the canvas's whole
// width, joined to its top or bottom edge. The window neither draws nor hands over the rows of the
// scene under them. Internal to the SDL backend (free of SDL, for tests).
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/ui/draw_list.h"

namespace engine::sdl {

struct InterfaceCover {
    float top = 0, bottom = 0;  // canvas units covered from the top edge and from the bottom edge
};
InterfaceCover CoverOf(const std::vector<DrawItem>& items, Vec2 canvas);

}  // namespace engine::sdl
