#include "platform/sdl/depth_raster.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

uint32_t BlendOver(uint32_t dst, float r, float g, float b, float a) {
    auto channel = [&](int shift, float src) {
        float d = float((dst >> shift) & 0xFF);
        return uint32_t(std::lround(d + (src * 255.f - d) * a)) << shift;
    };
    return 0xFF000000u | channel(16, r) | channel(8, g) | channel(0, b);
}

}  // namespace

void DepthRaster::Resize(int width, int height) {
    width = std::max(1, width), height = std::max(1, height);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    color_.assign(size_t(width) * size_t(height), 0xFF000000u);
    depth_.assign(size_t(width) * size_t(height), 0.f);
}

void DepthRaster::Clear(uint32_t argb) {
    std::fill(color_.begin(), color_.end(), argb | 0xFF000000u);
    std::fill(depth_.begin(), depth_.end(), 0.f);
}

// Half-space rasterisation over the rows the triangle covers, each row cut to the span inside all
// three edges. Shared edges follow the top-left rule, so two triangles of a quad never both draw
// (or both skip) the pixels on their common edge.
template <class Shade>
void DepthRaster::Rasterise(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, Shade shade) {
    const RasterPoint* p[3] = {&a, &b, &c};
    auto edge = [](const RasterPoint& s, const RasterPoint& e, float x, float y) {
        return (e.x - s.x) * (y - s.y) - (e.y - s.y) * (x - s.x);
    };
    float area = edge(a, b, c.x, c.y);
    if (!(std::fabs(area) > 1e-6f)) return;
    if (area < 0) {
        std::swap(p[1], p[2]);
        area = -area;
    }
    ++triangles_;
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    const int x0 = std::max(0, int(std::floor(minX))), x1 = std::min(width_ - 1, int(std::ceil(maxX)));
    const int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(height_ - 1, int(std::ceil(maxY)));
    if (x0 > x1 || y0 > y1) return;

    // Edge i is opposite vertex i; its function is that vertex's barycentric weight times area.
    struct Edge {
        float dx, dy;  // per pixel step in x and in y
        float row;     // value at the centre of pixel (x0, y)
        bool topLeft;
    } e[3];
    for (int i = 0; i < 3; ++i) {
        const RasterPoint& s = *p[(i + 1) % 3];
        const RasterPoint& t = *p[(i + 2) % 3];
        float ex = t.x - s.x, ey = t.y - s.y;
        e[i] = {-ey, ex, edge(s, t, float(x0) + 0.5f, float(y0) + 0.5f), ey < 0 || (ey == 0 && ex > 0)};
    }
    const float iz[3] = {1 / p[0]->z, 1 / p[1]->z, 1 / p[2]->z};  // 1/z is linear on screen
    const float inv = 1 / area;
    for (int y = y0; y <= y1; ++y, e[0].row += e[0].dy, e[1].row += e[1].dy, e[2].row += e[2].dy) {
        // The span of this row inside every edge.
        float lo = float(x0), hi = float(x1);
        bool empty = false;
        for (const Edge& ed : e) {
            if (ed.dx > 0) {
                lo = std::max(lo, float(x0) + std::ceil(-ed.row / ed.dx - 1e-4f));
            } else if (ed.dx < 0) {
                hi = std::min(hi, float(x0) + std::floor(-ed.row / ed.dx + 1e-4f));
            } else if (ed.row < 0 || (ed.row == 0 && !ed.topLeft)) {
                empty = true;
            }
        }
        if (empty || lo > hi) continue;
        int xs = int(lo), xe = int(hi);
        auto inside = [&](int x) {
            for (const Edge& ed : e) {
                float w = ed.row + ed.dx * float(x - x0);
                if (!(w > 0 || (w == 0 && ed.topLeft))) return false;
            }
            return true;
        };
        // The span is convex: trim its ends to the exact pixels the rule lets in.
        while (xs <= xe && !inside(xs)) ++xs;
        while (xe >= xs && !inside(xe)) --xe;
        if (xs > xe) continue;
        float w[3];
        for (int i = 0; i < 3; ++i) w[i] = (e[i].row + e[i].dx * float(xs - x0)) * inv;
        const float step[3] = {e[0].dx * inv, e[1].dx * inv, e[2].dx * inv};
        shade(size_t(y) * size_t(width_) + size_t(xs), xe - xs + 1, w, step, iz, p);
    }
}

void DepthRaster::Opaque(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, uint32_t argb) {
    argb |= 0xFF000000u;
    Rasterise(a, b, c,
              [&](size_t i, int count, const float* w, const float* step, const float* iz,
                  const RasterPoint* const*) {
                  float z = w[0] * iz[0] + w[1] * iz[1] + w[2] * iz[2];
                  const float dz = step[0] * iz[0] + step[1] * iz[1] + step[2] * iz[2];
                  float* depth = depth_.data() + i;
                  uint32_t* color = color_.data() + i;
                  for (int k = 0; k < count; ++k, z += dz) {
                      if (z > depth[k]) {
                          depth[k] = z;
                          color[k] = argb;
                      }
                  }
              });
}

void DepthRaster::Blended(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, Color color,
                          const CpuTexture* texture) {
    const bool textured = texture && texture->valid();
    Rasterise(a, b, c,
              [&](size_t i, int count, const float* w0, const float* step, const float* iz,
                  const RasterPoint* const* p) {
                  float w[3] = {w0[0], w0[1], w0[2]};
                  // Perspective-correct texture position: u/z and v/z are linear on screen, like 1/z.
                  const float uz[3] = {p[0]->u * iz[0], p[1]->u * iz[1], p[2]->u * iz[2]};
                  const float vz[3] = {p[0]->v * iz[0], p[1]->v * iz[1], p[2]->v * iz[2]};
                  for (int k = 0; k < count; ++k, ++i, w[0] += step[0], w[1] += step[1], w[2] += step[2]) {
                      float z = w[0] * iz[0] + w[1] * iz[1] + w[2] * iz[2];
                      if (z <= depth_[i]) continue;
                      float r = color.r, g = color.g, bl = color.b, al = color.a;
                      if (textured) {
                          float u = (w[0] * uz[0] + w[1] * uz[1] + w[2] * uz[2]) / z;
                          float v = (w[0] * vz[0] + w[1] * vz[1] + w[2] * vz[2]) / z;
                          int tx = std::clamp(int(u * float(texture->width)), 0, texture->width - 1);
                          int ty = std::clamp(int(v * float(texture->height)), 0, texture->height - 1);
                          uint32_t t = texture->pixels[size_t(ty) * size_t(texture->stride) + size_t(tx)];
                          float ta = float(t >> 24) / 255.f;
                          if (ta <= 0) continue;
                          r *= float((t >> 16) & 0xFF) / 255.f;
                          g *= float((t >> 8) & 0xFF) / 255.f;
                          bl *= float(t & 0xFF) / 255.f;
                          al *= ta;
                      }
                      if (al <= 0.002f) continue;
                      color_[i] = BlendOver(color_[i], r, g, bl, std::min(al, 1.f));
                  }
              });
}

}  // namespace engine::sdl
