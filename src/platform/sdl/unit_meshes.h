// Unit meshes for the shapes a MeshRenderer can have: polygons with outward normals around the
// origin (box edges 1, sphere and cylinder diameter 1 and height 1, quad 1 x 1 facing -Z).
// Low-poly on purpose: flat shading shows the facets. Internal to the SDL backend.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/render/renderer.h"

namespace engine::sdl {

struct MeshFace {
    int first = 0, count = 0;  // into the mesh's corner list
    Vec3 normal{};
};

struct UnitMesh {
    std::vector<Vec3> corners;  // per face, in order (faces do not share corners)
    std::vector<MeshFace> faces;
    bool closed = true;  // back faces can be skipped
};

const UnitMesh& UnitMeshFor(MeshRenderer::Shape shape);

}  // namespace engine::sdl
