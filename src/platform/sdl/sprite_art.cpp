// Sections: painter · built-in pictures · registry
#include "platform/sdl/sprite_art.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace engine::sdl {

// --- painter ---

PixelPainter::PixelPainter(int width, int height) {
    // At least one pixel on each axis, so the divisions by width and height in the shape methods
    // have a valid divisor. Zero pixels are fully transparent.
    image_.width = std::max(1, width);
    image_.height = std::max(1, height);
    image_.pixels.assign(size_t(image_.width) * size_t(image_.height), 0);
}

// Source-over blending on straight, not premultiplied, alpha. Dividing by the resulting alpha
// keeps the colour whole on soft edges: half-covered red on an empty pixel gives oa = 0.5 and red
// 0.5 / 0.5 = 1, not a darkened 0.5. Pixels outside the picture are ignored.
void PixelPainter::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= image_.width || y >= image_.height || coverage <= 0) return;
    uint32_t& p = image_.pixels[size_t(y) * size_t(image_.width) + size_t(x)];
    float da = float(p >> 24) / 255.f;
    float dr = float((p >> 16) & 0xFF) / 255.f, dg = float((p >> 8) & 0xFF) / 255.f,
          db = float(p & 0xFF) / 255.f;
    float sa = std::clamp(c.a * coverage, 0.f, 1.f);
    float oa = sa + da * (1 - sa);
    auto mix = [&](float s, float d) { return oa > 0 ? (s * sa + d * da * (1 - sa)) / oa : 0.f; };
    auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    p = (byte(oa) << 24) | (byte(mix(c.r, dr)) << 16) | (byte(mix(c.g, dg)) << 8) | byte(mix(c.b, db));
}

// The shape methods all end up here. It walks the pixels of the bounding box, widened by one and
// clamped to the picture, and asks `inside` about a 4 by 4 grid of points in each; five hits give
// coverage 5 / 16. Each shape blends by itself, so two that merely touch can leave a faint seam:
// overlap shapes that must join.
template <class Inside>
void PixelPainter::Cover(float x0, float y0, float x1, float y1, Color color, Inside inside) {
    const float w = float(image_.width), h = float(image_.height);
    int px0 = std::max(0, int(std::floor(x0 * w)) - 1),
        px1 = std::min(image_.width - 1, int(std::ceil(x1 * w)) + 1);
    int py0 = std::max(0, int(std::floor(y0 * h)) - 1),
        py1 = std::min(image_.height - 1, int(std::ceil(y1 * h)) + 1);
    constexpr int kSamples = 4;  // per axis
    for (int y = py0; y <= py1; ++y) {
        for (int x = px0; x <= px1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx)
                    hits += inside(Vec2{(float(x) + (float(sx) + 0.5f) / kSamples) / w,
                                        (float(y) + (float(sy) + 0.5f) / kSamples) / h});
            Blend(x, y, color, float(hits) / float(kSamples * kSamples));
        }
    }
}

void PixelPainter::Polygon(const std::vector<Vec2>& pts, Color color) {
    if (pts.size() < 3) return;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 p : pts)
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    Cover(x0, y0, x1, y1, color, [&](Vec2 q) {
        bool in = false;  // even-odd rule
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vec2 &a = pts[i], &b = pts[j];
            // Counts the edges to the right of q. The two y tests differ only for an edge that is
            // not horizontal, so the division never meets a zero divisor, and a corner level with
            // q is not counted twice.
            if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) in = !in;
        }
        return in;
    });
}

void PixelPainter::Ellipse(Vec2 c, Vec2 r, Color color) {
    if (r.x <= 0 || r.y <= 0) return;
    Cover(c.x - r.x, c.y - r.y, c.x + r.x, c.y + r.y, color, [&](Vec2 q) {
        float dx = (q.x - c.x) / r.x, dy = (q.y - c.y) / r.y;
        return dx * dx + dy * dy <= 1;
    });
}

// radius and thickness are fractions of the width, and the vertical distance is corrected by the
// aspect to stay round. At 192 by 128 a radius of 0.2 is 38.4 px sideways and 0.3 * 128 = 38.4 px
// down. The band grows inwards from radius.
void PixelPainter::Ring(Vec2 c, float radius, float thickness, Color color) {
    float aspect = float(image_.width) / float(image_.height);
    Cover(c.x - radius, c.y - radius * aspect, c.x + radius, c.y + radius * aspect, color, [&](Vec2 q) {
        float dx = q.x - c.x, dy = (q.y - c.y) / aspect;
        float d = std::sqrt(dx * dx + dy * dy);
        return d <= radius && d >= radius - thickness;
    });
}

void PixelPainter::RoundedRect(Rect r, float radius, Color color) {
    radius = std::min({radius, r.w * 0.5f, r.h * 0.5f});
    Cover(r.x, r.y, r.x + r.w, r.y + r.h, color, [&](Vec2 q) {
        if (q.x < r.x || q.x > r.x + r.w || q.y < r.y || q.y > r.y + r.h) return false;
        // Takes the nearest point of the rectangle shrunk by radius; both offsets are non-zero
        // only near the corners, which rounds them. The radius limit above keeps the clamp ranges
        // from inverting, and radius 0 gives a plain rectangle.
        float cx = std::clamp(q.x, r.x + radius, r.x + r.w - radius);
        float cy = std::clamp(q.y, r.y + radius, r.y + r.h - radius);
        float dx = q.x - cx, dy = q.y - cy;
        return dx * dx + dy * dy <= radius * radius;
    });
}

void PixelPainter::Bar(Vec2 a, Vec2 b, float thickness, Color color) {
    Vec2 d = b - a;
    float len = d.Length();
    // Two equal points have no direction and would divide by zero.
    if (len <= 0) return;
    Vec2 n{-d.y / len * thickness * 0.5f, d.x / len * thickness * 0.5f};
    Polygon({a + n, b + n, b - n, a - n}, color);
}

// --- built-in pictures ---

namespace {

// 32-bit FNV-1a; unsigned overflow wraps, as the hash needs. The cast makes bytes above 127 hash
// alike whether char is signed or not. Photo and TintOf take their colours from this, so changing
// it recolours names.
uint32_t Hash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

Color Hsv(float h, float s, float v) {
    // Hue is counted in turns and wraps, so Photo can pass hue + 0.5; it must not be negative. Hue
    // 0.5 becomes 3.0, sector 3 with f = 0, which at full saturation and value is {0, 1, 1}.
    h = std::fmod(h, 1.f) * 6;
    int i = int(h);
    float f = h - float(i), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i % 6) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner, int points) {
    std::vector<Vec2> out;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top, since y grows downwards, and alternates outer and inner corners: five
        // points make ten corners 36 degrees apart.
        float a = -kPi / 2 + float(i) * kPi / float(points);
        float r = i % 2 ? inner : outer;
        out.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return out;
}

PixelImage Gem(std::string_view) {
    PixelPainter p(128, 128);
    std::vector<Vec2> outline{{0.3f, 0.18f}, {0.7f, 0.18f}, {0.92f, 0.4f}, {0.5f, 0.9f}, {0.08f, 0.4f}};
    // The full outline goes down first, so the edges the facets share blend over green instead of
    // letting transparency through. What no facet covers on the right keeps this darker shade.
    p.Polygon(outline, {0.1f, 0.65f, 0.35f});
    p.Polygon({{0.3f, 0.18f}, {0.7f, 0.18f}, {0.62f, 0.4f}, {0.38f, 0.4f}}, {0.55f, 0.95f, 0.7f});
    p.Polygon({{0.38f, 0.4f}, {0.62f, 0.4f}, {0.5f, 0.9f}}, {0.2f, 0.8f, 0.5f});
    p.Polygon({{0.08f, 0.4f}, {0.3f, 0.18f}, {0.38f, 0.4f}}, {0.35f, 0.85f, 0.55f});
    return p.Take();
}

PixelImage Star(std::string_view) {
    PixelPainter p(128, 128);
    p.Polygon(StarPoints({0.5f, 0.54f}, 0.47f, 0.2f, 5), {0.8f, 0.55f, 0.05f});
    p.Polygon(StarPoints({0.5f, 0.54f}, 0.4f, 0.16f, 5), {1, 0.82f, 0.15f});
    return p.Take();
}

PixelImage Coin(std::string_view) {
    PixelPainter p(128, 128);
    p.Ellipse({0.5f, 0.5f}, {0.46f, 0.46f}, {0.8f, 0.55f, 0.1f});
    p.Ellipse({0.5f, 0.5f}, {0.38f, 0.38f}, {1, 0.8f, 0.2f});
    p.Ring({0.5f, 0.5f}, 0.3f, 0.04f, {0.85f, 0.6f, 0.1f});
    return p.Take();
}

PixelImage Heart(std::string_view) {
    PixelPainter p(128, 128);
    Color red{0.9f, 0.15f, 0.25f};
    p.Ellipse({0.32f, 0.36f}, {0.22f, 0.22f}, red);
    p.Ellipse({0.68f, 0.36f}, {0.22f, 0.22f}, red);
    p.Polygon({{0.11f, 0.42f}, {0.89f, 0.42f}, {0.5f, 0.88f}}, red);
    return p.Take();
}

PixelImage Check(std::string_view) {
    PixelPainter p(128, 128);
    Color green{0.2f, 0.75f, 0.3f};
    p.Bar({0.15f, 0.52f}, {0.42f, 0.78f}, 0.16f, green);
    // Starts slightly left of the first bar's end, so the square ends overlap at the elbow.
    p.Bar({0.38f, 0.78f}, {0.86f, 0.22f}, 0.16f, green);
    return p.Take();
}

PixelImage Cross(std::string_view) {
    PixelPainter p(128, 128);
    Color red{0.9f, 0.2f, 0.2f};
    p.Bar({0.18f, 0.18f}, {0.82f, 0.82f}, 0.16f, red);
    p.Bar({0.82f, 0.18f}, {0.18f, 0.82f}, 0.16f, red);
    return p.Take();
}

PixelImage Arrow(std::string_view) {
    PixelPainter p(128, 128);
    p.Polygon({{0.1f, 0.4f},
               {0.55f, 0.4f},
               {0.55f, 0.2f},
               {0.92f, 0.5f},
               {0.55f, 0.8f},
               {0.55f, 0.6f},
               {0.1f, 0.6f}},
              Color::White());
    return p.Take();
}

PixelImage Play(std::string_view) {
    PixelPainter p(128, 128);
    p.Ellipse({0.5f, 0.5f}, {0.48f, 0.48f}, {1, 1, 1, 0.9f});
    p.Polygon({{0.4f, 0.3f}, {0.72f, 0.5f}, {0.4f, 0.7f}}, {0.15f, 0.15f, 0.2f});
    return p.Take();
}

// An advert's picture: a sunset over hills, bright enough to read as "something is playing".
PixelImage Poster(std::string_view) {
    PixelPainter p(192, 128);
    for (int band = 0; band < 8; ++band) {
        float t = float(band) / 8;
        // Each band is 0.01 taller than its 0.0875 step and the next one paints over the excess,
        // so no gap shows between them.
        p.RoundedRect({0, t * 0.7f, 1, 0.7f / 8 + 0.01f}, 0,
                      Lerp(Color{0.25f, 0.3f, 0.75f}, Color{1, 0.6f, 0.35f}, t));
    }
    // Ellipse radii are fractions of width and height separately: 0.12 * 192 and 0.18 * 128 are
    // both 23.04 px, so the sun is round.
    p.Ellipse({0.7f, 0.62f}, {0.12f, 0.18f}, {1, 0.9f, 0.5f});
    p.Ellipse({0.25f, 1.05f}, {0.5f, 0.4f}, {0.2f, 0.55f, 0.3f});
    p.Ellipse({0.85f, 1.1f}, {0.5f, 0.42f}, {0.15f, 0.45f, 0.25f});
    return p.Take();
}

PixelImage Circle(std::string_view) {
    PixelPainter p(128, 128);
    p.Ellipse({0.5f, 0.5f}, {0.48f, 0.48f}, Color::White());
    return p.Take();
}

PixelImage RingArt(std::string_view) {
    PixelPainter p(128, 128);
    p.Ring({0.5f, 0.5f}, 0.48f, 0.1f, Color::White());
    return p.Take();
}

// A head-and-shoulders silhouette; the rest of the name picks the colours.
PixelImage Photo(std::string_view name) {
    uint32_t h = Hash(name);
    PixelPainter p(128, 160);
    float hue = float(h % 360) / 360.f;
    p.RoundedRect({0, 0, 1, 1}, 0.04f, Hsv(hue, 0.25f, 0.85f));
    Color clothes = Hsv(hue + 0.5f, 0.45f, 0.45f);
    // The shifts use other parts of the hash than the hue does, so skin and hair vary apart from
    // it. Skin saturation runs from 0.35 to 0.64 and value from 0.55 to 0.94.
    Color skin = Hsv(0.07f, 0.35f + float((h >> 9) % 30) / 100.f, 0.55f + float((h >> 14) % 40) / 100.f);
    Color hair = Hsv(0.08f, 0.5f, 0.1f + float((h >> 20) % 50) / 100.f);
    // Painted back to front: the neck, from 0.64 to 0.80, bridges the chin at 0.66 and the
    // shoulders at 0.72, and the hair covers the top of the face.
    p.Ellipse({0.5f, 1.02f}, {0.42f, 0.3f}, clothes);
    p.Ellipse({0.5f, 0.72f}, {0.08f, 0.08f}, skin);
    p.Ellipse({0.5f, 0.44f}, {0.22f, 0.22f}, skin);
    p.Ellipse({0.5f, 0.33f}, {0.23f, 0.14f}, hair);
    return p.Take();
}

// Painters by exact name and by prefix, both guarded by the mutex. std::less<> lets Paint search
// with a string_view without building a string. The built-ins go in first, so Register can replace
// them.
struct Registry {
    std::mutex mutex;
    std::map<std::string, SpritePainterFunction, std::less<>> exact;
    std::map<std::string, SpritePainterFunction, std::less<>> prefixes;
    Registry() {
        exact["gem"] = Gem;
        exact["star"] = Star;
        exact["coin"] = Coin;
        exact["heart"] = Heart;
        exact["check"] = Check;
        exact["cross"] = Cross;
        exact["arrow"] = Arrow;
        exact["play"] = Play;
        exact["poster"] = Poster;
        exact["circle"] = Circle;
        exact["ring"] = RingArt;
        prefixes["photo/"] = Photo;
    }
};

Registry& TheRegistry() {
    // Built on first use, so Register works even from another file's static initialiser.
    static Registry r;
    return r;
}

}  // namespace

// --- registry ---

void SpriteArt::Register(std::string key, SpritePainterFunction painter) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    if (!key.empty() && key.back() == '/')
        r.prefixes[std::move(key)] = std::move(painter);
    else
        r.exact[std::move(key)] = std::move(painter);
}

// Picks the exact painter, else the longest matching prefix: for "photo/team/ann", "photo/team/"
// beats "photo/". The painter is copied under the lock and called after its release, so slow
// painting holds up no other thread and a painter may itself call Register or Paint.
std::optional<PixelImage> SpriteArt::Paint(std::string_view name) {
    SpritePainterFunction painter;
    {
        Registry& r = TheRegistry();
        std::lock_guard lock(r.mutex);
        if (auto it = r.exact.find(name); it != r.exact.end()) painter = it->second;
        size_t best = 0;
        if (!painter)
            for (auto& [prefix, fn] : r.prefixes)
                if (name.substr(0, prefix.size()) == prefix && prefix.size() > best) {
                    painter = fn;
                    best = prefix.size();
                }
    }
    if (!painter) return std::nullopt;
    PixelImage image = painter(name);
    // SpriteTextures reads width * height pixels from the buffer, so a picture whose sizes
    // disagree is refused like an unknown name.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != size_t(image.width) * size_t(image.height))
        return std::nullopt;
    return image;
}

Color SpriteArt::TintOf(std::string_view name) {
    // Picks one of 1000 hues at a fixed low saturation and high value.
    uint32_t h = Hash(name);
    return Hsv(float(h % 1000) / 1000.f, 0.3f, 0.92f);
}

}  // namespace engine::sdl
