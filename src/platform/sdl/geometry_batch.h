// GeometryBatch: triangles gathered into as few SDL_RenderGeometry calls as the textures allow.
// Opaque untextured triangles draw without blending (much cheaper in the software renderer);
// anything with alpha or a texture blends. Also the small polygon helpers the painters share.
// Internal to the SDL backend.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace engine::sdl {

struct RenderStats {
    uint64_t frames = 0;
    uint64_t triangles = 0;    // last frame
    uint64_t drawCalls = 0;    // last frame
    uint64_t stillFrames = 0;  // frames whose scene was drawn over the kept still solids
    uint32_t stillSolids = 0;  // last frame: solids kept from before
    uint32_t drawnSolids = 0;  // last frame: solids drawn afresh
};

SDL_Color ToSdl(Color c);
SDL_Vertex Vertex(Vec2 position, SDL_Color color, Vec2 uv = {});

class GeometryBatch {
public:
    GeometryBatch(SDL_Renderer* renderer, RenderStats& stats) : renderer_(renderer), stats_(stats) {}

    // A convex polygon as a fan; every vertex carries its own colour and texture position.
    void Polygon(SDL_Texture* texture, const SDL_Vertex* vertices, size_t count);
    void Triangles(SDL_Texture* texture, const SDL_Vertex* vertices, size_t count);  // count % 3 == 0
    void Flush();

private:
    void Switch(SDL_Texture* texture, bool opaque);

    SDL_Renderer* renderer_;
    RenderStats& stats_;
    SDL_Texture* texture_ = nullptr;
    bool opaque_ = false;
    std::vector<SDL_Vertex> vertices_;
};

// Keeps the part of a convex polygon where Dot(normal, p) >= offset (2D, Sutherland-Hodgman);
// positions and the values carried along (colour, texture position) are interpolated.
std::vector<SDL_Vertex> ClipPolygon(const std::vector<SDL_Vertex>& polygon, Vec2 normal, float offset);

}  // namespace engine::sdl
