// SolidSnapshot: a few flat-shaded solids drawn into a picture with a depth buffer, the way the
// 3D scene draws them: for pictures made from 3D looks (a portrait from a figure, an icon from an
// object). Supersampled, on a transparent background. Needs no window and no SDL call.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/physics/geometry.h"
#include "platform/render/renderer.h"
#include "platform/sdl/pixel_image.h"

namespace engine::sdl {

struct SnapshotSolid {
    MeshRenderer::Shape shape = MeshRenderer::Shape::Box;
    Vec3 center{};
    Quat rotation{};
    Vec3 size{1, 1, 1};
    Color color = Color::White();
};

struct SnapshotView {
    Vec3 eye{0, 0, -3};
    Vec3 target{};
    float fieldOfView = 30;            // degrees, vertical
    Vec3 toLight{-0.4f, 0.7f, -0.6f};  // towards the light, from the front, above and left
    float ambient = 0.5f;
};

// A view from `direction` (towards the solids) that fits `box` into the picture with `margin`
// (a fraction of the picture left free on each side).
SnapshotView FramingView(const Bounds& box, Vec3 direction, float aspect, float margin = 0.08f,
                         float fieldOfView = 30);
// The box around every corner of the solids.
Bounds SolidsBounds(const std::vector<SnapshotSolid>& solids);

PixelImage PaintSolids(const std::vector<SnapshotSolid>& solids, int width, int height,
                       const SnapshotView& view);

}  // namespace engine::sdl
