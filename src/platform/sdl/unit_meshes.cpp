/*
 * Builds four unit shapes as lists of flat faces, each a run of corners plus one normal, and hands
 * them out by shape. AddFace appends a face and works its normal out from the corner order, while
 * the cylinder's caps set theirs by hand. The closed shapes then pass through Outward, which
 * settles the sign of their normals; the flat quad gets a fixed one instead. UnitMeshFor makes the
 * whole set at its first call and returns references to it from then on.
 */
#include "platform/sdl/unit_meshes.h"

#include <cmath>

namespace engine::sdl {

namespace {

void AddFace(UnitMesh& m, std::initializer_list<Vec3> corners) {
    MeshFace f;
    f.first = int(m.corners.size());
    f.count = int(corners.size());
    for (Vec3 c : corners) m.corners.push_back(c);
    // Newell's method: robust for any planar polygon.
    Vec3 n{};
    // The corner order decides which way the normal points: the box's -Z face sums to (0, 0, -2),
    // which normalises to (0, 0, -1).
    for (int i = 0; i < f.count; ++i) {
        Vec3 a = m.corners[size_t(f.first + i)], b = m.corners[size_t(f.first + (i + 1) % f.count)];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    f.normal = n.Normalized();
    m.faces.push_back(f);
}

UnitMesh MakeBox() {
    UnitMesh m;
    const float h = 0.5f;
    AddFace(m, {{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}});  // -Z
    AddFace(m, {{h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}});      // +Z
    AddFace(m, {{-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}});  // -X
    AddFace(m, {{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}});      // +X
    AddFace(m, {{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}});      // +Y
    AddFace(m, {{-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}});  // -Y
    return m;
}

UnitMesh MakeSphere() {
    UnitMesh m;
    constexpr int kRings = 6, kSegments = 10;
    auto point = [](int ring, int seg) {
        float theta = kPi * float(ring) / kRings;  // from the top
        float phi = 2 * kPi * float(seg) / kSegments;
        return Vec3{0.5f * std::sin(theta) * std::cos(phi), 0.5f * std::cos(theta),
                    0.5f * std::sin(theta) * std::sin(phi)};
    };
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            Vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            // Corners a and b meet at the top pole, c and d at the bottom one, so the end rings
            // are triangles; a quad there would have an edge of no length.
            if (r == 0)
                AddFace(m, {a, c, d});
            else if (r == kRings - 1)
                AddFace(m, {a, b, d});
            else
                AddFace(m, {a, b, c, d});
        }
    }
    return m;
}

UnitMesh MakeCylinder() {
    UnitMesh m;
    constexpr int kSegments = 12;
    auto rim = [](int seg, float y) {
        float phi = 2 * kPi * float(seg) / kSegments;
        return Vec3{0.5f * std::cos(phi), y, 0.5f * std::sin(phi)};
    };
    for (int s = 0; s < kSegments; ++s)
        AddFace(m, {rim(s, 0.5f), rim(s + 1, 0.5f), rim(s + 1, -0.5f), rim(s, -0.5f)});
    // A cap's first is the corner count before its own corners go in: 48 for the top, after twelve
    // sides of four, and 60 for the bottom.
    MeshFace top{int(m.corners.size()), kSegments, {}}, bottom{};
    for (int s = kSegments - 1; s >= 0; --s) m.corners.push_back(rim(s, 0.5f));
    top.normal = {0, 1, 0};
    m.faces.push_back(top);
    bottom.first = int(m.corners.size());
    bottom.count = kSegments;
    for (int s = 0; s < kSegments; ++s) m.corners.push_back(rim(s, -0.5f));
    bottom.normal = {0, -1, 0};
    m.faces.push_back(bottom);
    return m;
}

UnitMesh MakeQuad() {
    UnitMesh m;
    const float h = 0.5f;
    AddFace(m, {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}});
    m.closed = false;
    return m;
}

// Makes every face normal point away from the centre (whatever winding it was built with).
UnitMesh Outward(UnitMesh m) {
    for (MeshFace& f : m.faces) {
        Vec3 c{};
        for (int i = 0; i < f.count; ++i) c += m.corners[size_t(f.first + i)];
        c = c / float(f.count);
        // Only the normal turns; the corner order stays. The test relies on the shape lying around
        // the origin, where a face's centre itself points outwards.
        if (m.closed && Dot(f.normal, c) < 0) f.normal = -f.normal;
    }
    return m;
}

}  // namespace

const UnitMesh& UnitMeshFor(MeshRenderer::Shape shape) {
    static const UnitMesh box = Outward(MakeBox());
    static const UnitMesh sphere = Outward(MakeSphere());
    static const UnitMesh cylinder = Outward(MakeCylinder());
    static const UnitMesh quad = [] {
        UnitMesh q = MakeQuad();
        // The quad lies through the origin, where Outward could not tell front from back.
        q.faces[0].normal = {0, 0, -1};
        return q;
    }();
    switch (shape) {
        case MeshRenderer::Shape::Box:
            return box;
        case MeshRenderer::Shape::Sphere:
            return sphere;
        case MeshRenderer::Shape::Cylinder:
            return cylinder;
        case MeshRenderer::Shape::Quad:
            return quad;
    }
    return box;
}

}  // namespace engine::sdl
