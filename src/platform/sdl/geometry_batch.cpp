/*
 * Queues triangles until the texture or the need for blending changes, then sends them to SDL in
 * one call. Polygon and Triangles both go through Switch before they append, so the queue holds a
 * single state at a time. The owner must call Flush after the last shape, or the rest of the queue
 * is not drawn. ToSdl, Vertex and ClipPolygon prepare vertices for it.
 */
#include "platform/sdl/geometry_batch.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

SDL_Color ToSdl(Color c) {
    auto byte = [](float v) {
        // NaN and both infinities become 0, because clamp would let NaN through to lround. 0.5
        // gives 127.5, which rounds to 128.
        return Uint8(std::lround(std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f) * 255.f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// SDL refuses a whole geometry call when one texture coordinate leaves 0..1, and float rounding
// of a rectangle's far edge can land a hair past 1.
SDL_Vertex Vertex(Vec2 p, SDL_Color c, Vec2 uv) {
    return SDL_Vertex{{p.x, p.y}, c, {std::clamp(uv.x, 0.f, 1.f), std::clamp(uv.y, 0.f, 1.f)}};
}

void GeometryBatch::Switch(SDL_Texture* texture, bool opaque) {
    if (texture == texture_ && opaque == opaque_) return;
    // Queued vertices belong to the old state, so they go out before it is replaced.
    Flush();
    texture_ = texture;
    opaque_ = opaque;
}

void GeometryBatch::Polygon(SDL_Texture* texture, const SDL_Vertex* v, size_t count) {
    if (count < 3) return;
    bool opaque = !texture;
    // One vertex with alpha below 255 makes the whole shape blend.
    for (size_t i = 0; i < count && opaque; ++i) opaque = v[i].color.a == 255;
    Switch(texture, opaque);
    // Five corners give three triangles, all sharing v[0]; this covers the shape correctly only if
    // it is convex.
    for (size_t i = 1; i + 1 < count; ++i) {
        vertices_.push_back(v[0]);
        vertices_.push_back(v[i]);
        vertices_.push_back(v[i + 1]);
    }
}

void GeometryBatch::Triangles(SDL_Texture* texture, const SDL_Vertex* v, size_t count) {
    bool opaque = !texture;
    for (size_t i = 0; i < count && opaque; ++i) opaque = v[i].color.a == 255;
    Switch(texture, opaque);
    vertices_.insert(vertices_.end(), v, v + count);
}

void GeometryBatch::Flush() {
    if (vertices_.empty()) return;
    // With a texture, SDL takes the blend mode from the texture instead of the renderer.
    if (!texture_) SDL_SetRenderDrawBlendMode(renderer_, opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), int(vertices_.size()), nullptr, 0);
    stats_.triangles += vertices_.size() / 3;
    ++stats_.drawCalls;
    vertices_.clear();
}

std::vector<SDL_Vertex> ClipPolygon(const std::vector<SDL_Vertex>& poly, Vec2 n, float offset) {
    std::vector<SDL_Vertex> out;
    if (poly.empty()) return out;
    auto side = [&](const SDL_Vertex& v) { return n.x * v.position.x + n.y * v.position.y - offset; };
    auto lerp = [](const SDL_Vertex& a, const SDL_Vertex& b, float t) {
        auto mix = [t](float x, float y) { return x + (y - x) * t; };
        auto mixByte = [t](Uint8 x, Uint8 y) {
            return Uint8(std::lround(float(x) + (float(y) - float(x)) * t));
        };
        return SDL_Vertex{{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
                          {mixByte(a.color.r, b.color.r), mixByte(a.color.g, b.color.g),
                           mixByte(a.color.b, b.color.b), mixByte(a.color.a, b.color.a)},
                          {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
    };
    for (size_t i = 0; i < poly.size(); ++i) {
        const SDL_Vertex& a = poly[i];
        const SDL_Vertex& b = poly[(i + 1) % poly.size()];
        float da = side(a), db = side(b);
        if (da >= 0) out.push_back(a);
        // The signs differ, so da - db cannot be zero. With da = 3 and db = -1 the cut lies at t =
        // 0.75 from a to b. A corner exactly on the line counts as inside.
        if ((da >= 0) != (db >= 0)) out.push_back(lerp(a, b, da / (da - db)));
    }
    return out;
}

}  // namespace engine::sdl
