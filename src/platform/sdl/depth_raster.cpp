#include "platform/sdl/depth_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace engine::sdl {

namespace {

// How far the estimate of a row's span may reach past its true ends (px); the ends are then
// trimmed pixel by pixel, so it only has to cover the rounding of the estimate.
constexpr float kSpanSlack = 1e-3f;

// Four pixels at a time (SSE on x86, NEON on ARM; the compiler picks).
using Floats = float __attribute__((vector_size(16)));
using Ints = int32_t __attribute__((vector_size(16)));

// Depth-tests and writes one row of a solid: pixel k is at depth z0 + k * dz (1 / z).
void DepthSpan(float* depth, uint32_t* color, int count, float z0, float dz, uint32_t argb) {
    int k = 0;
    const Ints fill = {int32_t(argb), int32_t(argb), int32_t(argb), int32_t(argb)};
    const Floats lanes = {0, 1, 2, 3};
    for (; k + 4 <= count; k += 4) {
        const Floats z = z0 + (lanes + float(k)) * dz;
        Floats d;
        std::memcpy(&d, depth + k, sizeof d);
        const Ints nearer = z > d;
        if (!(nearer[0] | nearer[1] | nearer[2] | nearer[3])) continue;
        Ints old;
        std::memcpy(&old, color + k, sizeof old);
        const Floats nd = nearer ? z : d;
        const Ints nc = nearer ? fill : old;
        std::memcpy(depth + k, &nd, sizeof nd);
        std::memcpy(color + k, &nc, sizeof nc);
    }
    for (; k < count; ++k) {
        const float z = z0 + float(k) * dz;
        if (z > depth[k]) {
            depth[k] = z;
            color[k] = argb;
        }
    }
}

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
bool DepthRaster::Prepare(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, Setup& s) {
    auto edge = [](const RasterPoint& from, const RasterPoint& to, float x, float y) {
        return (to.x - from.x) * (y - from.y) - (to.y - from.y) * (x - from.x);
    };
    float area = edge(a, b, c.x, c.y);
    if (!(std::fabs(area) > 1e-6f)) return false;
    s.p[0] = a;
    s.p[1] = b;
    s.p[2] = c;
    if (area < 0) {
        std::swap(s.p[1], s.p[2]);
        area = -area;
    }
    ++triangles_;
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    // The pixels whose centres lie within the triangle's box.
    auto first = [](float lo, int size) { return int(std::ceil(std::clamp(lo - 0.5f, -1.f, float(size)))); };
    auto last = [](float hi, int size) { return int(std::floor(std::clamp(hi - 0.5f, -1.f, float(size)))); };
    s.x0 = std::max(0, first(minX, width_));
    s.x1 = std::min(width_ - 1, last(maxX, width_));
    s.y0 = std::max(0, first(minY, height_));
    s.y1 = std::min(height_ - 1, last(maxY, height_));
    if (s.x0 > s.x1 || s.y0 > s.y1) return false;

    // Edge i is opposite vertex i; its function is that vertex's barycentric weight times area.
    for (int i = 0; i < 3; ++i) {
        const RasterPoint& from = s.p[(i + 1) % 3];
        const RasterPoint& to = s.p[(i + 2) % 3];
        const float ex = to.x - from.x, ey = to.y - from.y;
        s.e[i] = {-ey, ex, edge(from, to, float(s.x0) + 0.5f, float(s.y0) + 0.5f), ey != 0 ? 1 / -ey : 0.f,
                  ey < 0 || (ey == 0 && ex > 0)};
        s.iz[i] = 1 / s.p[i].z;  // 1/z is linear on screen
    }
    s.inv = 1 / area;
    s.y = s.y0;
    return true;
}

template <class Shade>
void DepthRaster::Rows(Setup& s, int end, Shade shade) {
    auto& e = s.e;
    const int x0 = s.x0, x1 = s.x1;
    const int stop = std::min(end, s.y1 + 1);
    const float step[3] = {e[0].dx * s.inv, e[1].dx * s.inv, e[2].dx * s.inv};
    for (; s.y < stop; ++s.y, e[0].row += e[0].dy, e[1].row += e[1].dy, e[2].row += e[2].dy) {
        // The span of this row inside every edge, a little wide (the ends are trimmed below).
        float lo = float(x0), hi = float(x1);
        bool empty = false;
        for (const Setup::Edge& ed : e) {
            if (ed.dx > 0) {
                lo = std::max(lo, float(x0) + std::ceil(-ed.row * ed.invDx - kSpanSlack));
            } else if (ed.dx < 0) {
                hi = std::min(hi, float(x0) + std::floor(-ed.row * ed.invDx + kSpanSlack));
            } else if (ed.row < 0 || (ed.row == 0 && !ed.topLeft)) {
                empty = true;
            }
        }
        if (empty || lo > hi) continue;
        int xs = int(lo), xe = int(hi);
        auto inside = [&](int x) {
            for (const Setup::Edge& ed : e) {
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
        for (int i = 0; i < 3; ++i) w[i] = (e[i].row + e[i].dx * float(xs - x0)) * s.inv;
        shade(size_t(s.y) * size_t(width_) + size_t(xs), xe - xs + 1, w, step, s);
    }
}

namespace {

struct OpaqueShade {
    float* depth;
    uint32_t* color;
    uint32_t argb;
    void operator()(size_t i, int count, const float* w, const float* step, const auto& s) const {
        const float z0 = w[0] * s.iz[0] + w[1] * s.iz[1] + w[2] * s.iz[2];
        const float dz = step[0] * s.iz[0] + step[1] * s.iz[1] + step[2] * s.iz[2];
        DepthSpan(depth + i, color + i, count, z0, dz, argb);
    }
};

struct BlendShade {
    const float* depth;
    uint32_t* color;
    Color tint;
    const CpuTexture* texture;  // null: none
    void operator()(size_t i, int count, const float* w0, const float* step, const auto& s) const {
        const float* iz = s.iz;
        float w[3] = {w0[0], w0[1], w0[2]};
        // Perspective-correct texture position: u/z and v/z are linear on screen, like 1/z.
        const float uz[3] = {s.p[0].u * iz[0], s.p[1].u * iz[1], s.p[2].u * iz[2]};
        const float vz[3] = {s.p[0].v * iz[0], s.p[1].v * iz[1], s.p[2].v * iz[2]};
        for (int k = 0; k < count; ++k, ++i, w[0] += step[0], w[1] += step[1], w[2] += step[2]) {
            float z = w[0] * iz[0] + w[1] * iz[1] + w[2] * iz[2];
            if (z <= depth[i]) continue;
            float r = tint.r, g = tint.g, bl = tint.b, al = tint.a;
            if (texture) {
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
            color[i] = BlendOver(color[i], r, g, bl, std::min(al, 1.f));
        }
    }
};

}  // namespace

void DepthRaster::Opaque(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, uint32_t argb) {
    Setup s;
    if (Prepare(a, b, c, s)) Rows(s, height_, OpaqueShade{depth_.data(), color_.data(), argb | 0xFF000000u});
}

void DepthRaster::Blended(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, Color color,
                          const CpuTexture* texture) {
    Setup s;
    const CpuTexture* sampled = texture && texture->valid() ? texture : nullptr;
    if (Prepare(a, b, c, s)) Rows(s, height_, BlendShade{depth_.data(), color_.data(), color, sampled});
}

// --- a queued frame ---

void DepthRaster::Begin(uint32_t argb, int top, int bottom) {
    queue_.clear();
    clear_ = argb | 0xFF000000u;
    top_ = std::clamp(top, 0, height_);
    bottom_ = std::clamp(bottom, top_, height_);
}

void DepthRaster::QueueOpaque(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c,
                              uint32_t argb) {
    Queued q;
    if (!Prepare(a, b, c, q.setup)) return;
    q.blended = false;
    q.argb = argb | 0xFF000000u;
    queue_.push_back(q);
}

void DepthRaster::QueueBlended(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, Color color,
                               const CpuTexture* texture) {
    Queued q;
    if (!Prepare(a, b, c, q.setup)) return;
    q.blended = true;
    q.color = color;
    q.texture = texture && texture->valid() ? *texture : CpuTexture{};
    queue_.push_back(q);
}

void DepthRaster::Draw(Queued& q, int end) {
    if (q.blended) {
        Rows(q.setup, end,
             BlendShade{depth_.data(), color_.data(), q.color, q.texture.valid() ? &q.texture : nullptr});
    } else {
        Rows(q.setup, end, OpaqueShade{depth_.data(), color_.data(), q.argb});
    }
}

void DepthRaster::Finish() {
    // A band's colour and depth together fill about a quarter of a megabyte.
    const int band = std::max(8, int((256 * 1024) / (size_t(std::max(1, width_)) * 8)));
    // Triangles by the band they start in (queue order within it), then an active list in
    // queue order.
    const int bands = (height_ + band - 1) / band;
    std::vector<std::vector<uint32_t>> starting(size_t(std::max(0, bands)));
    for (uint32_t i = 0; i < queue_.size(); ++i) {
        Setup& s = queue_[i].setup;
        if (s.y1 < top_ || s.y0 >= bottom_) continue;
        if (s.y < top_) {
            // Rows above the drawn ones are stepped over, not drawn.
            for (; s.y < top_; ++s.y)
                for (auto& e : s.e) e.row += e.dy;
        }
        starting[size_t(s.y / band)].push_back(i);
    }
    std::vector<uint32_t> active, merged;
    for (int b = top_ / band; b < bands && b * band < bottom_; ++b) {
        const int from = std::max(top_, b * band), to = std::min(bottom_, (b + 1) * band);
        std::fill(color_.begin() + ptrdiff_t(from) * width_, color_.begin() + ptrdiff_t(to) * width_, clear_);
        std::fill(depth_.begin() + ptrdiff_t(from) * width_, depth_.begin() + ptrdiff_t(to) * width_, 0.f);
        const auto& fresh = starting[size_t(b)];
        merged.clear();
        std::merge(active.begin(), active.end(), fresh.begin(), fresh.end(), std::back_inserter(merged));
        active.clear();
        for (uint32_t i : merged) {
            Draw(queue_[i], to);
            if (queue_[i].setup.y <= queue_[i].setup.y1 && queue_[i].setup.y < bottom_) active.push_back(i);
        }
    }
    queue_.clear();
}

}  // namespace engine::sdl
