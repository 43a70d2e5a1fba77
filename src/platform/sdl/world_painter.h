// WorldPainter: the 3D scene through the main camera. Meshes and figures become flat-shaded
// polygons lit by the primary light; sprites, world texts, particles and paint strokes become
// textured or coloured polygons; everything is sorted back to front (painter's order) and
// drawn with SDL_RenderGeometry. Internal to the SDL backend.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/renderer.h"
#include "platform/sdl/render_context.h"
#include "platform/sdl/unit_meshes.h"

namespace engine {
class Camera;
class World;
class Figure;
class ParticleEffect;
class PaintLayer;
}  // namespace engine

namespace engine::sdl {

class WorldPainter {
public:
    // The colour the canvas is cleared with: the main camera's, black without one.
    static Color ClearColor();
    void Paint(RenderContext& ctx, const World& world);

private:
    struct View {
        Vec3 position;
        Quat toView;       // world -> camera space
        float focal = 1;   // px per unit of x / z
        float nearClip = 0.3f, farClip = 1000;
        Vec2 center;       // px of the optical centre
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
    struct Primitive {
        float depth;     // camera-space z; larger draws first
        uint32_t order;  // ties keep the order they were made in
        SDL_Texture* texture;
        uint32_t first, count;
        bool fan;  // a convex polygon (else a triangle list)
    };

    Vec2 Project(Vec3 viewPoint) const;
    void Solid(const UnitMesh& mesh, Vec3 position, Quat rotation, Vec3 scale, Color color);
    void Mesh(const MeshRenderer& mesh);
    void FigureBody(const Figure& figure);
    void Sprite(RenderContext& ctx, const SpriteRenderer& sprite);
    void WorldLabel(RenderContext& ctx, const WorldText& text);
    void Particles(RenderContext& ctx, const ParticleEffect& effect);
    void Strokes(const PaintLayer& layer);
    // Clips a camera-space polygon at the near plane and adds it; false when nothing is left.
    bool AddPolygon(std::vector<ViewPoint>& polygon, SDL_Texture* texture, SDL_Color color, float depthBias = 0);
    void AddTriangles(SDL_Texture* texture, float depth, size_t firstVertex);

    View view_;
    Shade shade_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<Primitive> primitives_;
    std::vector<ViewPoint> scratch_, clipped_;
};

}  // namespace engine::sdl
