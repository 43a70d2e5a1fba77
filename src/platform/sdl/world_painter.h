// WorldPainter: the 3D scene through the main camera into the depth rasteriser. Meshes and
// figures become flat-shaded polygons lit by the primary light and drawn with depth; see-through
// things (sprites, world texts, particles, meshes with alpha) are sorted back to front and
// blended over them. Internal to the SDL backend.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/renderer.h"
#include "platform/sdl/depth_raster.h"
#include "platform/sdl/render_context.h"
#include "platform/sdl/unit_meshes.h"

namespace engine {
class Figure;
class ParticleEffect;
class PaintLayer;
}  // namespace engine

namespace engine::sdl {

class WorldPainter {
public:
    // The colour the canvas is cleared with: the main camera's, black without one.
    static Color ClearColor();
    // Draws the enabled renderers (Rendering::current) into the rows `top` to `bottom - 1` of the
    // raster, which covers the canvas at `scale` pixels per canvas unit. False when there is no
    // camera (the raster is left alone then). With a `target`, the rows go there (DepthRaster::Begin).
    bool Paint(RenderContext& ctx, DepthRaster& raster, float scale, int top, int bottom,
               uint32_t* target = nullptr);

private:
    struct View {
        Vec3 position;
        Quat toView;      // world -> camera space
        float focal = 1;  // px per unit of x / z
        float nearClip = 0.3f, farClip = 1000;
        Vec2 center;  // px of the optical centre
    };
    struct Shade {
        bool lit = false;
        Vec3 toLight{};  // unit, towards the light
        Color light = Color::White();
        float ambient = 1;
    };
    struct ViewPoint {
        Vec3 p;  // camera space
        Vec2 uv;
    };
    // Something see-through, kept until every opaque thing is drawn.
    struct Blended {
        float depth;     // camera-space z; larger draws first
        uint32_t order;  // ties keep the order they were made in
        CpuTexture texture;
        Color color;
        uint32_t first, count;  // into points_
        bool fan;               // a convex polygon (else a triangle list)
    };

    RasterPoint Project(Vec3 viewPoint, Vec2 uv = {}) const;
    // Cuts a camera-space polygon at the near plane into clipped_; false when nothing is left.
    bool ClipNear(const std::vector<ViewPoint>& polygon);
    void OpaquePolygon(const std::vector<ViewPoint>& polygon, uint32_t argb);
    void BlendedPolygon(const std::vector<ViewPoint>& polygon, const CpuTexture& texture, Color color,
                        float depthBias = 0);
    void Solid(const UnitMesh& mesh, Vec3 position, Quat rotation, Vec3 scale, Color color);
    void Mesh(const MeshRenderer& mesh, size_t place, bool sameView);
    void FigureBody(const Figure& figure);
    void Sprite(RenderContext& ctx, const SpriteRenderer& sprite);
    void WorldLabel(RenderContext& ctx, const WorldText& text);
    void Particles(RenderContext& ctx, const ParticleEffect& effect);
    void Strokes(const PaintLayer& layer);

    // What a mesh renderer queued in the frame before, and from what: a mesh whose pose, size,
    // shape and colour are as they were, seen from the same view in the same light, queues the
    // same triangles again without working them out (most of a room stands still).
    struct MeshMemo {
        Vec3 position, scale;
        Quat rotation;
        Color color;
        MeshRenderer::Shape shape;
        uint32_t first = 0, count = 0;  // into memoTriangles_
        bool valid = false;
    };
    struct MemoTriangle {
        RasterPoint a, b, c;
        uint32_t argb;
    };
    bool SameViewAsBefore() const;
    void RememberView();

    View view_;
    Shade shade_;
    View lastView_{};
    Shade lastShade_{};
    bool haveLastView_ = false;
    std::vector<MeshMemo> memos_, lastMemos_;  // by place in the list of renderers
    std::vector<MemoTriangle> memoTriangles_, lastMemoTriangles_;
    std::vector<MemoTriangle>* recording_ = nullptr;  // where OpaquePolygon notes what it queues
    DepthRaster* raster_ = nullptr;
    std::vector<RasterPoint> points_;
    std::vector<Blended> blended_;
    std::vector<ViewPoint> scratch_, clipped_;
};

}  // namespace engine::sdl
