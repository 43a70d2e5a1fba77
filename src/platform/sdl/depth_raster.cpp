#include "platform/sdl/depth_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace engine::sdl {

namespace {

// The kernels, also built for processors with SSE4.1 where the compiler can (its rounding and
// blending instructions make them a third faster; the arithmetic is the same).
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define RASTER_KERNEL __attribute__((target_clones("sse4.1", "default"), flatten))
#else
#define RASTER_KERNEL
#endif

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
        // (no early out: a branch per four pixels costs more than the stores it saves)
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

}  // namespace

void DepthRaster::Resize(int width, int height) {
    width = std::max(1, width), height = std::max(1, height);
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    color_.assign(size_t(width) * size_t(height), 0xFF000000u);
    depth_.assign(size_t(width) * size_t(height), 0.f);
    still_.valid = still_.frameIsLast = false;
    lastShapes_.clear();
    lastSeeThrough_.clear();
}

void DepthRaster::SetStillLayer(bool on) {
    still_.on = on;
    still_.valid = still_.frameIsLast = false;
}

void DepthRaster::Clear(uint32_t argb) {
    std::fill(color_.begin(), color_.end(), argb | 0xFF000000u);
    std::fill(depth_.begin(), depth_.end(), 0.f);
    still_.frameIsLast = false;
}

// Half-space rasterisation over the rows the triangle covers, each row cut to the span inside all
// three edges. Shared edges follow the top-left rule, so two triangles of a quad never both draw
// (or both skip) the pixels on their common edge.
namespace {

enum class Prepared { kNoArea, kOffScreen, kReady };

RASTER_KERNEL Prepared PrepareTriangle(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c,
                                       int width_, int height_, DepthRaster::Setup& s) {
    auto edge = [](const RasterPoint& from, const RasterPoint& to, float x, float y) {
        return (to.x - from.x) * (y - from.y) - (to.y - from.y) * (x - from.x);
    };
    float area = edge(a, b, c.x, c.y);
    if (!(std::fabs(area) > 1e-6f)) return Prepared::kNoArea;
    s.p[0] = a;
    s.p[1] = b;
    s.p[2] = c;
    if (area < 0) {
        std::swap(s.p[1], s.p[2]);
        area = -area;
    }
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    // The pixels whose centres lie within the triangle's box.
    auto first = [](float lo, int size) { return int(std::ceil(std::clamp(lo - 0.5f, -1.f, float(size)))); };
    auto last = [](float hi, int size) { return int(std::floor(std::clamp(hi - 0.5f, -1.f, float(size)))); };
    s.x0 = std::max(0, first(minX, width_));
    s.x1 = std::min(width_ - 1, last(maxX, width_));
    s.y0 = std::max(0, first(minY, height_));
    s.y1 = std::min(height_ - 1, last(maxY, height_));
    if (s.x0 > s.x1 || s.y0 > s.y1) return Prepared::kOffScreen;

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
    return Prepared::kReady;
}

}  // namespace

bool DepthRaster::Prepare(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, Setup& s) {
    const Prepared p = PrepareTriangle(a, b, c, width_, height_, s);
    if (p != Prepared::kNoArea) ++triangles_;  // on screen or not
    return p == Prepared::kReady;
}

namespace {

// Where a frame records the columns it drew in each row (absolute rows; null: not recorded).
struct Spans {
    int32_t* lo = nullptr;
    int32_t* hi = nullptr;
};

// `depth` and `color` hold the rows from `firstRow` on.
template <class Shade>
void Rows(DepthRaster::Setup& s, int end, int width, int firstRow, Spans spans, Shade shade) {
    using Setup = DepthRaster::Setup;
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
        // Only an edge rising to the right can shut out the left end, and only one falling to it
        // the right end: an edge's value is monotonic along the row, also as rounded, so an end
        // that the rising edges let in is let in by every edge unless the whole row is out, which
        // the other end's trim then finds.
        auto inside = [&](int x, bool rising) {
            for (const Setup::Edge& ed : e) {
                if (rising ? !(ed.dx > 0) : !(ed.dx < 0)) continue;
                float w = ed.row + ed.dx * float(x - x0);
                if (!(w > 0 || (w == 0 && ed.topLeft))) return false;
            }
            return true;
        };
        // The span is convex: trim its ends to the exact pixels the rule lets in.
        while (xs <= xe && !inside(xs, true)) ++xs;
        while (xe >= xs && !inside(xe, false)) --xe;
        if (xs > xe) continue;
        if (spans.lo) {
            spans.lo[s.y] = std::min(spans.lo[s.y], int32_t(xs));
            spans.hi[s.y] = std::max(spans.hi[s.y], int32_t(xe));
        }
        float w[3];
        for (int i = 0; i < 3; ++i) w[i] = (e[i].row + e[i].dx * float(xs - x0)) * s.inv;
        shade(size_t(s.y - firstRow) * size_t(width) + size_t(xs), xe - xs + 1, w, step, s);
    }
}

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
    const CpuTexture* texture;  // null: none
    float tintRgb[3];           // 0..1 of each channel, per 0..255 of the texel
    float tintA;                // 0..1 of alpha, per 0..255 of the texel's
    bool plain;                 // a white, opaque tint: an opaque texel is the pixel as it is

    BlendShade(const float* d, uint32_t* c, Color tint, const CpuTexture* t)
        : depth(d), color(c), texture(t) {
        auto unit = [](float v) { return std::clamp(std::isfinite(v) ? v : 0.f, 0.f, 1.f); };
        tintRgb[0] = unit(tint.r);
        tintRgb[1] = unit(tint.g);
        tintRgb[2] = unit(tint.b);
        tintA = unit(tint.a) / 255.f;
        plain = tintRgb[0] == 1 && tintRgb[1] == 1 && tintRgb[2] == 1 && unit(tint.a) == 1;
    }

    // Four texels (ARGB) times the tint over four pixels; a pixel stays as it was where the
    // result is clear.
    Ints Blend4(Ints under, Ints texel) const {
        auto channel = [](Ints v, int shift) { return __builtin_convertvector((v >> shift) & 0xFF, Floats); };
        const Floats alpha = channel(texel, 24) * tintA;  // 0..1
        const int32_t opaque = int32_t(0xFF000000u);
        Ints out = {opaque, opaque, opaque, opaque};
        for (int c = 0; c < 3; ++c) {
            const int shift = 16 - 8 * c;
            const Floats d = channel(under, shift);
            const Floats mixed = d + (channel(texel, shift) * tintRgb[c] - d) * alpha + 0.5f;
            out |= __builtin_convertvector(mixed, Ints) << shift;
        }
        return alpha * 255.f >= 0.5f ? out : under;
    }

    void operator()(size_t i, int count, const float* w, const float* step, const auto& s) const {
        const float* iz = s.iz;
        // Perspective-correct texture position: u/z and v/z are linear on screen, like 1/z.
        const float uz[3] = {s.p[0].u * iz[0], s.p[1].u * iz[1], s.p[2].u * iz[2]};
        const float vz[3] = {s.p[0].v * iz[0], s.p[1].v * iz[1], s.p[2].v * iz[2]};
        auto along = [&](const float* f, float& at0, float& per) {
            at0 = w[0] * f[0] + w[1] * f[1] + w[2] * f[2];
            per = step[0] * f[0] + step[1] * f[1] + step[2] * f[2];
        };
        float z0, dz, u0, du, v0, dv;
        along(iz, z0, dz);
        along(uz, u0, du);
        along(vz, v0, dv);
        const float tw = texture ? float(texture->width) : 0, th = texture ? float(texture->height) : 0;
        const Floats zero = {0, 0, 0, 0}, maxX = zero + (tw - 1), maxY = zero + (th - 1);
        const Floats lanes = {0, 1, 2, 3};
        // Four pixels at a time: depth tests, texels, blending. The last few go through a copy.
        auto block = [&](const float* dep, uint32_t* col, float first, int valid) {
            const Floats at = lanes + first;
            const Floats z = z0 + at * dz;
            Floats d;
            std::memcpy(&d, dep, sizeof d);
            const Ints pass = (z > d) & (__builtin_convertvector(lanes, Ints) < valid);
            if (!(pass[0] | pass[1] | pass[2] | pass[3])) return;
            Ints texel = {-1, -1, -1, -1};  // untextured: the tint alone
            if (texture) {
                const Floats toZ = 1 / z;
                Floats x = (u0 + at * du) * toZ * tw, y = (v0 + at * dv) * toZ * th;
                x = x > zero ? x : zero;
                y = y > zero ? y : zero;
                x = x < maxX ? x : maxX;
                y = y < maxY ? y : maxY;
                const Ints index =
                    __builtin_convertvector(y, Ints) * texture->stride + __builtin_convertvector(x, Ints);
                // Every lane's position is inside the texture, so all four are fetched.
                for (int l = 0; l < 4; ++l) texel[l] = int32_t(texture->pixels[size_t(index[l])]);
                // Clear texels leave the pixel as it is (balloon corners, the fire's sprites).
                const Ints clear = (texel >> 24) == 0;
                if (clear[0] & clear[1] & clear[2] & clear[3]) return;
            }
            Ints under;
            std::memcpy(&under, col, sizeof under);
            // Opaque texels under a plain tint come out as they are (the blend gives the same):
            // the inside of a balloon or a picture costs no blending.
            const Ints solid = (texel >> 24) == -1;
            const bool asTheyAre = plain && (solid[0] & solid[1] & solid[2] & solid[3]);
            const Ints out = pass ? (asTheyAre ? texel : Blend4(under, texel)) : under;
            std::memcpy(col, &out, sizeof out);
        };
        const float* dep = depth + i;
        uint32_t* col = color + i;
        int k = 0;
        for (; k + 4 <= count; k += 4) block(dep + k, col + k, float(k), 4);
        if (k < count) {
            float tailDepth[4] = {};
            uint32_t tailColor[4] = {};
            const int left = count - k;
            std::copy(dep + k, dep + count, tailDepth);
            std::copy(col + k, col + count, tailColor);
            block(tailDepth, tailColor, float(k), left);
            std::copy(tailColor, tailColor + left, col + k);
        }
    }
};

RASTER_KERNEL void OpaqueRows(DepthRaster::Setup& s, int end, int width, int firstRow, float* depth,
                              uint32_t* color, uint32_t argb, Spans spans = {}) {
    Rows(s, end, width, firstRow, spans, OpaqueShade{depth, color, argb});
}

RASTER_KERNEL void BlendedRows(DepthRaster::Setup& s, int end, int width, int firstRow, const float* depth,
                               uint32_t* color, Color tint, const CpuTexture* texture, Spans spans = {}) {
    Rows(s, end, width, firstRow, spans, BlendShade{depth, color, tint, texture});
}

// A still frame counts as worth keeping when its still solids draw this share of the rows.
constexpr int kStillShareTenths = 6;
// A layer that breaks within this many frames is not made again at once, but after a wait that
// doubles each time up to the longest one.
constexpr uint32_t kShortLived = 8;
constexpr int kLongestWait = 64;
// Every so many frames a kept layer is checked for what has stood still since it was made; it is
// made again when that adds a tenth and this many rows to it.
constexpr uint32_t kGrowthCheck = 30;
constexpr int64_t kGrowthRows = 200;

}  // namespace

void DepthRaster::Opaque(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, uint32_t argb) {
    still_.frameIsLast = false;
    Setup s;
    if (Prepare(a, b, c, s))
        OpaqueRows(s, height_, width_, 0, depth_.data(), color_.data(), argb | 0xFF000000u);
}

void DepthRaster::Blended(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, Color color,
                          const CpuTexture* texture) {
    still_.frameIsLast = false;
    Setup s;
    const CpuTexture* sampled = texture && texture->valid() ? texture : nullptr;
    if (Prepare(a, b, c, s)) BlendedRows(s, height_, width_, 0, depth_.data(), color_.data(), color, sampled);
}

// --- a queued frame ---

void DepthRaster::Begin(uint32_t argb, int top, int bottom, uint32_t* target) {
    queue_.clear();
    shapes_.clear();
    seeThrough_.clear();
    target_ = target;
    shaped_ = still_.on;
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
    q.shape = uint32_t(shapes_.size());
    if (shaped_) shapes_.push_back(ShapeOf(a, b, c, q.argb));
    queue_.push_back(q);
}

void DepthRaster::QueueBlended(const RasterPoint& a, const RasterPoint& b, const RasterPoint& c, Color color,
                               const CpuTexture* texture) {
    Queued q;
    if (!Prepare(a, b, c, q.setup)) return;
    q.blended = true;
    q.color = color;
    q.texture = texture && texture->valid() ? *texture : CpuTexture{};
    q.shape = uint32_t(seeThrough_.size());
    if (shaped_) seeThrough_.push_back(ShapeOf(a, b, c, color, q.texture));
    queue_.push_back(q);
}

void DepthRaster::DrawBands(const std::vector<uint32_t>& ranks, uint32_t* color, float* depth,
                            BandStart start) {
    // A band's colour and depth together fill about a quarter of a megabyte.
    const int band = std::max(8, int((256 * 1024) / (size_t(std::max(1, width_)) * 8)));
    // Triangles by the band they start in (in drawing order within it), then an active list in
    // drawing order; both hold ranks in `order_`.
    const int bands = (height_ + band - 1) / band;
    std::vector<std::vector<uint32_t>>& starting = starting_;  // kept from frame to frame with their room
    if (starting.size() < size_t(std::max(0, bands))) starting.resize(size_t(bands));
    for (auto& list : starting) list.clear();
    for (uint32_t rank : ranks) {
        Setup& s = queue_[order_[rank]].setup;
        if (s.y1 < top_ || s.y0 >= bottom_) continue;
        if (s.y < top_) {
            // Rows above the drawn ones are stepped over, not drawn.
            for (; s.y < top_; ++s.y)
                for (auto& e : s.e) e.row += e.dy;
        }
        starting[size_t(s.y / band)].push_back(rank);
    }
    const bool restore = start == BandStart::kRestore;
    const Spans spans = restore ? Spans{still_.nextLo.data(), still_.nextHi.data()} : Spans{};
    std::vector<uint32_t>& active = active_;
    std::vector<uint32_t>& merged = merged_;
    active.clear();
    for (int b = top_ / band; b < bands && b * band < bottom_; ++b) {
        const int from = std::max(top_, b * band), to = std::min(bottom_, (b + 1) * band);
        if (restore) {
            // What the last frame drew over the still layer goes back to it.
            for (int y = from; y < to; ++y) {
                const int32_t lo = still_.dirtyLo[size_t(y)], hi = still_.dirtyHi[size_t(y)];
                still_.nextLo[size_t(y)] = INT32_MAX;
                still_.nextHi[size_t(y)] = -1;
                if (lo > hi) continue;
                const size_t row = size_t(y) * size_t(width_), at = size_t(y - top_) * size_t(width_);
                std::copy_n(StillColor() + row + size_t(lo), size_t(hi - lo + 1), color + at + size_t(lo));
                std::copy_n(still_.depth.data() + row + size_t(lo), size_t(hi - lo + 1),
                            depth + at + size_t(lo));
            }
        } else if (start == BandStart::kClear) {
            const size_t first = size_t(from - top_) * size_t(width_),
                         count = size_t(to - from) * size_t(width_);
            std::fill_n(color + first, count, clear_);
            std::fill_n(depth + first, count, 0.f);
        }
        const auto& fresh = starting[size_t(b)];
        merged.clear();
        std::merge(active.begin(), active.end(), fresh.begin(), fresh.end(), std::back_inserter(merged));
        active.clear();
        for (uint32_t rank : merged) {
            Queued& q = queue_[order_[rank]];
            if (q.blended) {
                BlendedRows(q.setup, to, width_, top_, depth, color, q.color,
                            q.texture.valid() ? &q.texture : nullptr, spans);
            } else {
                OpaqueRows(q.setup, to, width_, top_, depth, color, q.argb, spans);
            }
            if (q.setup.y <= q.setup.y1 && q.setup.y < bottom_) active.push_back(rank);
        }
    }
}

int DepthRaster::RowsDrawn(const Setup& s) const {
    return std::max(0, std::min(s.y1, bottom_ - 1) - std::max(s.y0, top_) + 1);
}

int64_t DepthRaster::KeptRows(bool blended) const {
    int64_t rows = 0;
    for (uint32_t i = 0; i < queue_.size(); ++i)
        if (isStill_[i] && queue_[i].blended == blended) rows += RowsDrawn(queue_[i].setup);
    return rows;
}

void DepthRaster::Unmark(bool blended) {
    for (uint32_t i = 0; i < queue_.size(); ++i)
        if (queue_[i].blended == blended) isStill_[i] = 0;
}

bool DepthRaster::MatchStillSolids() {
    const bool sameFrame = still_.valid && still_.top == top_ && still_.bottom == bottom_ &&
                           still_.clear == clear_ && still_.color.size() == color_.size();
    if (!sameFrame) return false;
    // Every kept solid must come again, in the same order (ties between them keep that order).
    size_t next = 0;
    for (uint32_t i = 0; i < queue_.size() && next < still_.shapes.size(); ++i) {
        if (queue_[i].blended || !(shapes_[queue_[i].shape] == still_.shapes[next])) continue;
        isStill_[i] = 1;
        ++next;
    }
    if (next == still_.shapes.size()) return true;
    Unmark(false);
    return false;
}

bool DepthRaster::MarkStillSolids() {
    Unmark(false);
    // The candidates: solids exactly as they were in the frame before.
    solidLookup_.Build(lastShapes_);
    int64_t all = 0, still = 0;
    for (uint32_t i = 0; i < queue_.size(); ++i) {
        if (queue_[i].blended) continue;
        const int rows = RowsDrawn(queue_[i].setup);
        all += rows;
        if (rows > 0 && solidLookup_.Contains(shapes_[queue_[i].shape])) {
            isStill_[i] = 1;
            still += rows;
        }
    }
    return still > 0 && still * 10 >= all * kStillShareTenths;
}

int DepthRaster::Backoff(uint32_t lived, int backoff) {
    // One that lived only a few frames waits longer each time before it is made again.
    return lived < kShortLived ? std::min(kLongestWait, std::max(2, backoff * 2)) : 0;
}

bool DepthRaster::PlanStill() {
    isStill_.assign(queue_.size(), 0);
    bool solidsMade = false;
    if (MatchStillSolids()) {
        // Now and then, whether what stood still since would make a larger layer: things that
        // moved when it was made (or appeared since) are not in it.
        if (++still_.frames % kGrowthCheck == 0) {
            const int64_t kept = KeptRows(false);
            keptMarks_ = isStill_;
            if (MarkStillSolids() && KeptRows(false) > kept + kept / 10 + kGrowthRows) {
                BuildStill();
                solidsMade = true;
            } else {
                isStill_.swap(keptMarks_);
            }
        }
    } else {
        if (still_.valid) {
            still_.valid = false;
            still_.backoff = Backoff(still_.frames, still_.backoff);
            still_.wait = still_.backoff;
        }
        if (still_.wait > 0) {
            --still_.wait;
            return false;
        }
        if (!MarkStillSolids()) return false;
        BuildStill();
        solidsMade = true;
    }
    PlanComposite(solidsMade);
    return true;
}

void DepthRaster::PlanComposite(bool solidsMade) {
    if (still_.useComposite && !solidsMade) {
        if (PlanSeeThrough(true)) {
            if (++still_.compositeFrames % kGrowthCheck != 0) return;
            const int64_t kept = KeptRows(true);
            keptMarks_ = isStill_;
            Unmark(true);
            PlanSeeThrough(false);
            if (KeptRows(true) > kept + kept / 10 + kGrowthRows)
                BuildComposite();
            else
                isStill_.swap(keptMarks_);
            return;
        }
        // Something changed under or before a kept see-through triangle: the frame starts from
        // the solids alone, and draws every see-through triangle itself.
        Unmark(true);
        still_.useComposite = false;
        still_.frameIsLast = false;
        still_.seeThrough.clear();
        still_.compositeBackoff = Backoff(still_.compositeFrames, still_.compositeBackoff);
        still_.compositeWait = still_.compositeBackoff;
    }
    if (still_.compositeWait > 0) {
        --still_.compositeWait;
        return;
    }
    PlanSeeThrough(false);
    if (KeptRows(true) >= kGrowthRows)
        BuildComposite();
    else
        Unmark(true);
}

bool DepthRaster::PlanSeeThrough(bool reuse) {
    // Over a kept see-through triangle, the frame may only draw later see-through ones: a changed
    // solid under it, or a changed see-through one before it, would have been blended differently.
    changed_.Reset(width_, height_);
    for (uint32_t i = 0; i < queue_.size(); ++i) {
        const Setup& s = queue_[i].setup;
        if (!queue_[i].blended && !isStill_[i]) changed_.Mark(s.x0, s.y0, s.x1, s.y1);
    }
    if (!reuse) seeThroughLookup_.Build(lastSeeThrough_);
    size_t next = 0;
    for (uint32_t rank = 0; rank < order_.size(); ++rank) {
        const uint32_t i = order_[rank];
        if (!queue_[i].blended) continue;
        const Setup& s = queue_[i].setup;
        const SeeThroughShape& shape = seeThrough_[queue_[i].shape];
        const bool kept = reuse ? next < still_.seeThrough.size() && shape == still_.seeThrough[next]
                                : RowsDrawn(s) > 0 && seeThroughLookup_.Contains(shape);
        if (kept && !changed_.Any(s.x0, s.y0, s.x1, s.y1)) {
            isStill_[i] = 1;
            ++next;
            continue;
        }
        if (kept && reuse) return false;  // one of the layer's own has something changed under or before it
        changed_.Mark(s.x0, s.y0, s.x1, s.y1);
    }
    return !reuse || next == still_.seeThrough.size();
}

void DepthRaster::BuildStill() {
    const size_t size = color_.size();
    still_.color.resize(size);
    still_.depth.resize(size);
    still_.shapes.clear();
    ranks_.clear();
    for (uint32_t rank = 0; rank < order_.size(); ++rank) {
        const uint32_t i = order_[rank];
        if (!isStill_[i] || queue_[i].blended) continue;
        ranks_.push_back(rank);
        still_.shapes.push_back(shapes_[queue_[i].shape]);
    }
    const size_t first = size_t(top_) * size_t(width_);
    DrawBands(ranks_, still_.color.data() + first, still_.depth.data() + first, BandStart::kClear);
    still_.valid = true;
    still_.top = top_;
    still_.bottom = bottom_;
    still_.clear = clear_;
    still_.frames = 0;
    still_.useComposite = false;
    still_.seeThrough.clear();
    still_.frameIsLast = false;
    report_.rebuilt = true;
}

void DepthRaster::BuildComposite() {
    const size_t first = size_t(top_) * size_t(width_), count = size_t(bottom_ - top_) * size_t(width_);
    still_.composite.resize(color_.size());
    std::copy_n(still_.color.data() + first, count, still_.composite.data() + first);
    still_.seeThrough.clear();
    ranks_.clear();
    for (uint32_t rank = 0; rank < order_.size(); ++rank) {
        const uint32_t i = order_[rank];
        if (!isStill_[i] || !queue_[i].blended) continue;
        ranks_.push_back(rank);
        still_.seeThrough.push_back(seeThrough_[queue_[i].shape]);
    }
    // See-through triangles only read the depth: the solids' layer keeps its own.
    DrawBands(ranks_, still_.composite.data() + first, still_.depth.data() + first, BandStart::kAsItIs);
    still_.useComposite = true;
    still_.compositeFrames = 0;
    still_.frameIsLast = false;
}

const uint32_t* DepthRaster::StillColor() const {
    return still_.useComposite ? still_.composite.data() : still_.color.data();
}

void DepthRaster::FinishOverStill() {
    const size_t first = size_t(top_) * size_t(width_), count = size_t(bottom_ - top_) * size_t(width_);
    if (!still_.frameIsLast) {
        // The frame's own buffers start as the layer, with nothing drawn over it yet.
        std::copy_n(StillColor() + first, count, color_.data() + first);
        std::copy_n(still_.depth.data() + first, count, depth_.data() + first);
        still_.dirtyLo.assign(size_t(height_), INT32_MAX);
        still_.dirtyHi.assign(size_t(height_), -1);
        still_.nextLo.assign(size_t(height_), INT32_MAX);
        still_.nextHi.assign(size_t(height_), -1);
    }
    ranks_.clear();
    for (uint32_t rank = 0; rank < order_.size(); ++rank)
        if (!isStill_[order_[rank]]) ranks_.push_back(rank);
    DrawBands(ranks_, color_.data() + first, depth_.data() + first, BandStart::kRestore);
    still_.dirtyLo.swap(still_.nextLo);
    still_.dirtyHi.swap(still_.nextHi);
    still_.frameIsLast = true;
    if (target_) std::copy_n(color_.data() + first, count, target_);
    report_.fromStill = true;
    report_.stillSolids = uint32_t(still_.shapes.size());
    report_.drawnSolids = uint32_t(shapes_.size()) - report_.stillSolids;
    report_.stillSeeThrough = still_.useComposite ? uint32_t(still_.seeThrough.size()) : 0;
}

void DepthRaster::Finish() {
    report_ = {};
    // Solids first, then the see-through triangles, each in the order they were queued.
    order_.resize(queue_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::stable_partition(order_.begin(), order_.end(), [this](uint32_t i) { return !queue_[i].blended; });

    if (shaped_ && still_.on && top_ < bottom_ && PlanStill()) {
        FinishOverStill();
    } else {
        ranks_.resize(order_.size());
        for (uint32_t rank = 0; rank < ranks_.size(); ++rank) ranks_[rank] = rank;
        DrawBands(ranks_, FrameColor(), FrameDepth(), BandStart::kClear);
        still_.frameIsLast = false;
        report_.drawnSolids = uint32_t(shapes_.size());
    }
    lastShapes_.swap(shapes_);
    shapes_.clear();
    lastSeeThrough_.swap(seeThrough_);
    seeThrough_.clear();
    queue_.clear();
    target_ = nullptr;
}

uint32_t* DepthRaster::FrameColor() {
    return target_ ? target_ : color_.data() + size_t(top_) * size_t(width_);
}

float* DepthRaster::FrameDepth() {
    return depth_.data() + size_t(top_) * size_t(width_);
}

}  // namespace engine::sdl
