/*
 * Draws flat-shaded solids into a small ARGB picture on the CPU. SolidsBounds measures the world
 * box around the solids, FramingView backs an eye away from a box until it fits, and PaintSolids
 * renders from such a view. Painting goes into a depth raster three times as large on each axis,
 * and each 3 by 3 block is then averaged into one picture pixel. FramingView and Camera derive the
 * same right and up axes from the view direction, so a change to that rule in one has to be made
 * in the other or the fit is lost.
 */
#include "platform/sdl/solid_snapshot.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/depth_raster.h"
#include "platform/sdl/unit_meshes.h"

namespace engine::sdl {

namespace {

constexpr int kSupersample = 3;           // per axis
constexpr uint32_t kEmpty = 0xFF010203u;  // the clear colour, read back as "nothing here"
constexpr float kWrap = 0.5f;             // light wraps past side-on faces, as in the scene
constexpr float kNear = 1e-3f;

uint32_t Argb(Color c) {
    auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.f, 1.f) * 254.f)) + 1; };
    return 0xFF000000u | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

struct Camera {
    Vec3 eye, right, up, forward;
    float focal = 1;
    Vec2 center;

    Camera(const SnapshotView& v, int width, int height) : eye(v.eye) {
        forward = (v.target - v.eye).Normalized();
        // Looking almost straight up or down, the cross product with Vec3::Up() would shrink
        // towards zero and leave no usable right axis, so the z axis stands in.
        Vec3 worldUp = std::fabs(forward.y) > 0.99f ? Vec3{0, 0, 1} : Vec3::Up();
        right = Cross(worldUp, forward).Normalized();
        up = Cross(forward, right);
        // Focal length in pixels: a height of 300 and a field of 90 degrees give 150 / tan(45
        // degrees) = 150. The same value scales x and y, so pixels are square.
        focal = float(height) * 0.5f / std::tan(std::clamp(v.fieldOfView, 1.f, 170.f) * 0.5f * kDeg2Rad);
        center = {float(width) * 0.5f, float(height) * 0.5f};
    }
    Vec3 ToView(Vec3 w) const {
        Vec3 d = w - eye;
        return {Dot(d, right), Dot(d, up), Dot(d, forward)};
    }
    // Divides by depth, so p.z must be positive; PaintSolids checks that first. y is subtracted
    // because picture rows run downwards.
    RasterPoint Project(Vec3 p) const {
        return {center.x + p.x / p.z * focal, center.y - p.y / p.z * focal, p.z};
    }
};

}  // namespace

Bounds SolidsBounds(const std::vector<SnapshotSolid>& solids) {
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const auto& s : solids)
        for (const Vec3& corner : UnitMeshFor(s.shape).corners) {
            Vec3 w = s.center + s.rotation * Scale(corner, s.size);
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
        }
    // With no solids lo and hi are still inverted, so a default box is returned instead.
    return solids.empty() ? Bounds{} : Bounds::FromMinMax(lo, hi);
}

SnapshotView FramingView(const Bounds& box, Vec3 direction, float aspect, float margin, float fieldOfView) {
    SnapshotView view;
    view.fieldOfView = fieldOfView;
    view.target = box.center;
    const Vec3 forward = direction.Normalized();
    const Vec3 worldUp = std::fabs(forward.y) > 0.99f ? Vec3{0, 0, 1} : Vec3::Up();
    const Vec3 right = Cross(worldUp, forward).Normalized(), up = Cross(forward, right);
    // Near enough that the box's farthest-out corner touches the margin, on either axis.
    const float fill = std::clamp(1 - 2 * margin, 0.1f, 1.f);
    const float tanY = std::tan(fieldOfView * 0.5f * kDeg2Rad) * fill, tanX = tanY * std::max(aspect, 0.01f);
    const Vec3 lo = box.min(), hi = box.max();
    float distance = 1e-3f;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
        const Vec3 o = corner - box.center;
        const float depth = Dot(o, forward);
        // A corner at sideways offset x and depth d fits when |x| / (distance + d) <= tan, so it
        // needs distance >= |x| / tan - d. With x = 1, d = -1 and tan = 0.25 that is 5. The last
        // term keeps each corner beyond the near limit, where PaintSolids would drop its face.
        distance = std::max({distance, std::fabs(Dot(o, right)) / tanX - depth,
                             std::fabs(Dot(o, up)) / tanY - depth, kNear * 10 - depth});
    }
    view.eye = box.center - forward * distance;
    return view;
}

PixelImage PaintSolids(const std::vector<SnapshotSolid>& solids, int width, int height,
                       const SnapshotView& view) {
    PixelImage image;
    if (width <= 0 || height <= 0) return image;
    const int w = width * kSupersample, h = height * kSupersample;
    DepthRaster raster;
    raster.Resize(w, h);
    raster.Clear(kEmpty);
    const Camera camera(view, w, h);
    const Vec3 toLight = view.toLight.Normalized();
    std::vector<Vec3> polygon;
    for (const auto& s : solids) {
        const UnitMesh& mesh = UnitMeshFor(s.shape);
        const Quat rotation = s.rotation.Normalized();
        auto safe = [](float v) { return std::fabs(v) < 1e-6f ? 1e-6f : v; };
        const Vec3 inverseScale{1 / safe(s.size.x), 1 / safe(s.size.y), 1 / safe(s.size.z)};
        for (const MeshFace& face : mesh.faces) {
            // Normals scale by the inverse of the size; scaling them like the corners would tilt
            // them off a stretched face.
            Vec3 normal = (rotation * Scale(face.normal, inverseScale)).Normalized();
            const Vec3 first = s.center + rotation * Scale(mesh.corners[size_t(face.first)], s.size);
            const bool away = Dot(normal, first - view.eye) >= 0;
            // A closed mesh hides its own back faces; an open one shows them, so there the normal
            // is turned to light the side being seen.
            if (away && mesh.closed) continue;
            if (away) normal = -normal;
            polygon.clear();
            bool visible = true;
            for (int i = 0; i < face.count; ++i) {
                Vec3 p =
                    camera.ToView(s.center + rotation * Scale(mesh.corners[size_t(face.first + i)], s.size));
                visible = visible && p.z > kNear;
                polygon.push_back(p);
            }
            if (!visible) continue;  // a snapshot frames its solids: nothing reaches behind the eye
            // A side-on face gets 0.5 / 1.5 = 0.33, and light ends at a dot product of -0.5. With
            // ambient 0.5 the side-on face has k = 0.67.
            const float diffuse = std::clamp((Dot(normal, toLight) + kWrap) / (1 + kWrap), 0.f, 1.f);
            const float k = view.ambient + (1 - view.ambient) * diffuse;
            const uint32_t argb = Argb({s.color.r * k, s.color.g * k, s.color.b * k, 1});
            const RasterPoint a = camera.Project(polygon[0]);
            // Fans triangles out from the first corner, which fits convex faces only.
            for (size_t i = 2; i < polygon.size(); ++i)
                raster.Opaque(a, camera.Project(polygon[i - 1]), camera.Project(polygon[i]), argb);
        }
    }
    // Each picture pixel averages its samples; empty samples make it see-through.
    image.width = width;
    image.height = height;
    image.pixels.assign(size_t(width) * size_t(height), 0);
    const uint32_t* samples = raster.pixels();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0;
            int covered = 0;
            for (int sy = 0; sy < kSupersample; ++sy)
                for (int sx = 0; sx < kSupersample; ++sx) {
                    const uint32_t p =
                        samples[size_t(y * kSupersample + sy) * size_t(w) + size_t(x * kSupersample + sx)];
                    if (p == kEmpty) continue;
                    ++covered;
                    r += float((p >> 16) & 0xFF);
                    g += float((p >> 8) & 0xFF);
                    b += float(p & 0xFF);
                }
            if (covered == 0) continue;
            const float n = float(covered);
            // Colour is averaged over the covered samples alone and coverage goes into alpha, so
            // edges keep the solid's colour: 6 of 9 samples give alpha 170.
            const auto alpha = uint32_t(std::lround(255.f * n / float(kSupersample * kSupersample)));
            image.pixels[size_t(y) * size_t(width) + size_t(x)] =
                (alpha << 24) | (uint32_t(std::lround(r / n)) << 16) | (uint32_t(std::lround(g / n)) << 8) |
                uint32_t(std::lround(b / n));
        }
    return image;
}

}  // namespace engine::sdl
